#pragma once
// The "drives" of this computer as the tree finder offers them: the mounted file systems from the
// mount table, each of one of four kinds. Pseudo file systems (proc, sysfs, tmpfs, cgroup, ...)
// and mounts below /proc, /sys, /dev and /run (media mounts under /run/media excepted) are left out.
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace Drives {

enum class Soort { Vast, Netwerk, Verwisselbaar, CdRom };

struct Drive {
  UnicodeString Root;  // the mount point
  Soort Kind = Soort::Vast;
};

// The drives of a mount table in its text form (the lines of /proc/self/mounts), in table order,
// each mount point once. `removable` answers for a block device ("/dev/sdb1") whether it is
// removable.
std::vector<Drive> FromMountTable(const std::string& table, bool (*removable)(const std::string& device));
// The drives of this computer.
std::vector<Drive> List();

}  // namespace Drives
