#pragma once
// What the start page asks of the window it stands in: the recent trees of the File menu and the
// opening of one.
#include <vector>

#include "app/mainwindow/PersoonPartHost.h"

struct RecentFileEntry;

class PersoonStartPageHost : public PersoonPartHost {
 public:
  // The File menu's list of recent trees, read afresh.
  virtual std::vector<RecentFileEntry> RecentTrees() = 0;
  virtual void OpenRecentTree(const RecentFileEntry& entry) = 0;

 protected:
  ~PersoonStartPageHost() = default;
};
