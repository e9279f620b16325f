/*
 * Turns the text of the mount table into a list of drives. List reads the table of the running
 * process and passes it to FromMountTable with SysRemovable as the test for removable devices; the
 * filtering and sorting into kinds need only the text and that callback.
 */
#include "platform/runtime/Drives.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace Drives {

namespace {

const std::set<std::string> kNetwerk = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p"};
const std::set<std::string> kCdRom = {"iso9660", "udf"};
const std::set<std::string> kPseudo = {
    "proc",     "sysfs",     "devtmpfs", "devpts",   "tmpfs",    "cgroup",     "cgroup2",     "securityfs",
    "pstore",   "bpf",       "debugfs",  "tracefs",  "mqueue",   "hugetlbfs",  "autofs",      "configfs",
    "fusectl",  "binfmt_misc", "rpc_pipefs", "nsfs", "ramfs",    "efivarfs",   "selinuxfs",   "squashfs",
    "overlay",  "fuse.portal", "fuse.gvfsd-fuse", "nfsd"};

bool Below(const std::string& path, const std::string& folder) {
  // The added slash keeps to whole path parts: "/media/usb" lies below "/media", "/mediaset" does
  // not.
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The mount table escapes blanks and a few other characters as octal "\040".
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash without three octal digits after it is copied as it stands. "\040" gives
    // character 32, a blank. Decoded text is not scanned again, so "\134040" becomes a backslash
    // followed by "040".
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool SysRemovable(const std::string& device) {
  // "/dev/sdb1" -> "/sys/class/block/sdb1/../removable" is the disk's flag.
  const std::string name = device.substr(device.rfind('/') + 1);
  // A partition has no flag of its own. Its entry under /sys/class/block is a symbolic link, which
  // the kernel follows before applying "..", so the second path ends in the folder of the whole
  // disk.
  for (const std::string& path : {"/sys/class/block/" + name + "/removable", "/sys/class/block/" + name + "/../removable"}) {
    std::ifstream in(path);
    int flag = 0;
    if (in >> flag) return flag == 1;
  }
  return false;
}

}  // namespace

std::vector<Drive> FromMountTable(const std::string& table, bool (*removable)(const std::string& device)) {
  std::vector<Drive> drives;
  std::set<std::string> seen;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string source, target, type;
    if (!(fields >> source >> target >> type)) continue;
    // Unescaped only after the split into fields; earlier, a blank in a mount point would cut it
    // in two.
    source = Unescape(source);
    target = Unescape(target);
    if (kPseudo.count(type) != 0) continue;
    const bool media = Below(target, "/run/media") || Below(target, "/media");
    if (!media && (Below(target, "/proc") || Below(target, "/sys") || Below(target, "/dev") || Below(target, "/run"))) {
      continue;
    }
    // Comes after the filters, so a skipped autofs line does not use up the mount point of the
    // real file system listed after it.
    if (!seen.insert(target).second) continue;
    Drive drive;
    drive.Root = UnicodeString::FromUtf8(target);
    // The order decides: an iso9660 disc under /run/media is CdRom, not Verwisselbaar. Without a
    // callback, only media mounts count as Verwisselbaar.
    if (kNetwerk.count(type) != 0) {
      drive.Kind = Soort::Netwerk;
    } else if (kCdRom.count(type) != 0) {
      drive.Kind = Soort::CdRom;
    } else if (media || (source.rfind("/dev/", 0) == 0 && removable && removable(source))) {
      drive.Kind = Soort::Verwisselbaar;
    } else {
      drive.Kind = Soort::Vast;
    }
    drives.push_back(drive);
  }
  return drives;
}

std::vector<Drive> List() {
  std::ifstream in("/proc/self/mounts");
  std::stringstream table;
  table << in.rdbuf();
  return FromMountTable(table.str(), &SysRemovable);
}

}  // namespace Drives
