// What the window's parts ask of it, through the narrow interfaces each part is given.
#include "app/mainwindow/sFrmPersoon.h"
#include "treefiles/TreeFileCommands.h"

std::vector<RecentFileEntry> TFrmPersoon::RecentTrees() { return TreeCommands().PupBestandenlijstPopup(); }

void TFrmPersoon::OpenRecentTree(const RecentFileEntry& entry) { TreeCommands().BestandenlijstItemClick(entry); }
