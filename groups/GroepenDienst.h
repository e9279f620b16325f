#pragma once
// Hands the tree the services of the groups subsystem: the selection test that keeps automatic
// groups up to date, and the text test that decides whether a renamed text can change a group.
void InstallGroupsService();
