#pragma once
// What the start page asks of the window it stands in: the recent trees of the File menu, the
// opening of one, and the window's life (the page's controls may raise events after it).
#include <memory>
#include <vector>

struct RecentFileEntry;

class PersoonStartPageHost {
 public:
  // The File menu's list of recent trees, read afresh.
  virtual std::vector<RecentFileEntry> RecentTrees() = 0;
  virtual void OpenRecentTree(const RecentFileEntry& entry) = 0;
  // Expires when the window's own members go.
  virtual std::weak_ptr<int> lifeToken() const = 0;

 protected:
  ~PersoonStartPageHost() = default;
};
