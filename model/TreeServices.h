#pragma once
// The services that the tree asks of the layers above it, installed once at start-up: the tree
// cannot reach them itself, since the arrows between the libraries run one way.
void InstallTreeServices();
