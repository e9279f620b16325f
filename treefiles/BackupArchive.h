#pragma once
// The backup archive (".qvx"): a zip archive of the tree's material files (optional), its
// container <name>.orvf and its log <name>.log, in that order, each deflated. The archive is
// written into a new file, read back member by member (size and CRC) before it counts, and only
// then put under its name; a failure or a stop leaves no archive and touches no earlier one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

struct BackupMember {
  UnicodeString Source;  // the file on disk
  UnicodeString Name;    // the member's name in the archive
};

// The material files of the tree that go into a backup, in record order.
struct BackupMaterial {
  std::vector<BackupMember> Members;
  uint32_t Records = 0;     // the material records looked at
  bool SpaceShort = false;  // the free space ran out before the last file (the 1.1 rule)
  uint32_t Skipped = 0;     // stored names that lead outside the material folder
};

// The material of the open tree: each live material record whose stored name gives a file below
// the tree's material folder. A name that leads elsewhere (an absolute name, "..", a link out of
// the folder) is skipped with a log line: a tree received from someone else must not carry other
// files into a backup. With `freeBytes` known (not -1) the files stop at the first one whose
// running total, with 10 % margin, passes it.
BackupMaterial CollectBackupMaterial(Stamboom& tree, int64_t freeBytes);

// The container and the log of the tree, by their bare names.
std::vector<BackupMember> BackupTreeMembers(const Stamboom& tree);

// Writes the archive at `path` from the members, in their order, then reads it back. `progress`
// gets the fraction done; `stopped` is asked between blocks. Throws EAbort when stopped and
// EZipError (or another Exception) on any failure; in both cases no file is left at `path`, and a
// file that stood there before is left as it was.
void WriteBackupArchive(const UnicodeString& path, const std::vector<BackupMember>& members,
                        const std::function<void(double)>& progress, const std::function<bool()>& stopped);

// Reads the archive back: the members' names in order, and each member's data against its
// recorded size and CRC and against the size of its source. Throws EZipError with what is wrong.
void VerifyBackupArchive(const UnicodeString& path, const std::vector<BackupMember>& members,
                         const std::vector<int64_t>& sizes);
