#pragma once
// Installs the matching client as the tree's match service (StamboomMatches::SetMatchService): the
// names test and the request text of a queued person, and the main window's two sending steps.
#include <functional>

void InstallMatchService(std::function<void()> nextDirect, std::function<void()> nextRelay);
