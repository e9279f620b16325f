#pragma once
// Another running program holding a lock file, for the tests that tell this program's own trees from
// those another session has open: a forked child takes the lock (the file made when missing) and
// keeps it until the object goes.
#include <string>

namespace testsupport {

class LockedByOtherProcess {
 public:
  explicit LockedByOtherProcess(const std::string& path);
  ~LockedByOtherProcess();
  LockedByOtherProcess(const LockedByOtherProcess&) = delete;
  LockedByOtherProcess& operator=(const LockedByOtherProcess&) = delete;
  // Whether the child got the lock.
  bool IsHeld() const { return held_; }

 private:
  int child_ = -1;
  int release_ = -1;  // closed by the parent: the child lets go and ends
  bool held_ = false;
};

}  // namespace testsupport
