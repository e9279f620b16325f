#pragma once
// Files of one folder replaced all together or not at all, whatever moment a crash or a kill
// strikes.
//
// Stage writes the new contents of a file beside it, under its name + "~~~", and starts their
// disk writes; nothing counts yet. Commit syncs the copies and the folder and writes the commit mark, the list of the staged
// names: as the mark's name + "~~~" first, synced, then renamed to the mark's name and the folder
// synced. From that rename on the set counts as written. Commit then renames every copy over its
// file, syncs the folder, removes the mark and syncs the folder again.
//
// Recover, run on the folder before anything reads it after a crash, finishes a set whose mark is
// there (it renames the listed copies that are still there) and drops every copy when there is no
// mark; the mark goes either way. So the folder holds all the old files or all the new ones.
//
// A set destroyed without a Commit, or whose Commit failed before its mark was in place, removes
// its copies and runs the undo steps that its stagers gave (the files stay as they were).
//
// Several threads may stage different files of one set at once: StageAt, OnAbandonAt, ReservePlace
// and Holds may be called from several threads; every other call is made by one thread while no
// other stages.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/UnicodeString.h"

class AtomicFileSet {
 public:
  static constexpr const char16_t* kCopySuffix = u"~~~";

  enum class Recovery {
    Nothing,   // no mark and no copy
    Finished,  // a committed set was completed
    Dropped,   // copies of a set that was never committed were removed
    Failed,    // a copy could not be put in place or removed; the mark is kept for another try
  };

  // `markName` is the commit mark's file name inside `folder`. A mark left by an earlier set of
  // this process whose Commit failed half-way is finished first.
  AtomicFileSet(const UnicodeString& folder, const UnicodeString& markName);
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  const UnicodeString& Folder() const { return folder_; }
  // Whether `path` names a file directly inside the set's folder.
  bool Holds(const UnicodeString& path) const;
  // Asked only while nobody stages, like Commit, so it reads the list without the lock.
  bool IsEmpty() const { return staged_.empty(); }

  // A place in the order of the set: the mark lists the files, the commit renames them and an
  // abandon runs the undo steps in the order of their places. Stage and OnAbandon take a new place
  // after every other; threads that stage at once stage at places reserved for them beforehand, so
  // that the order is never that of the moments at which the files happen to be written.
  using Place = uint64_t;
  Place ReservePlace();

  // Writes `head` and `tail` as the new contents of `path` (a file directly in the folder) into
  // its copy, which Commit syncs; answers the copy's path, so that the caller can give it its marks
  // before the commit. Staging a file again replaces its earlier copy, in its earlier place. Throws
  // EFCreateError or EWriteError; the file itself is never touched.
  UnicodeString Stage(const UnicodeString& path, std::string_view head, std::string_view tail = {}) {
    return StageAt(ReservePlace(), path, head, tail);
  }
  // Stage at `place`; what is staged at one place keeps the order in which it was staged.
  UnicodeString StageAt(Place place, const UnicodeString& path, std::string_view head, std::string_view tail = {});
  // A step that undoes in memory what the caller did for a staged file, run when the set is given up.
  void OnAbandon(std::function<void()> undo) { OnAbandonAt(ReservePlace(), std::move(undo)); }
  void OnAbandonAt(Place place, std::function<void()> undo);
  // Replaces every staged file by its copy, as described above. Throws EWriteError: before the
  // mark is in place the files are then all as they were; after it, the next Recover completes them.
  void Commit();
  // Whether the set counts as written: its Commit has put the mark in place, even if it then failed.
  bool CountsAsWritten() const { return markPlaced_; }

  static Recovery Recover(const UnicodeString& folder, const UnicodeString& markName);

 private:
  UnicodeString PathOf(const UnicodeString& name) const;
  void Abandon();

  UnicodeString folder_;
  UnicodeString markName_;
  struct Staged {
    Place At;
    UnicodeString Name;         // inside the folder
    FileSystem::StartedFile Copy;  // open until it is synced
  };
  struct Undo {
    Place At;
    std::function<void()> Step;
  };
  // Guards the two lists and the next place; a copy is written outside it.
  mutable std::mutex mutex_;
  Place nextPlace_ = 0;
  std::vector<Staged> staged_;  // in the order of their places, as is undo_
  std::vector<Undo> undo_;
  bool markPlaced_ = false;
  bool committed_ = false;
};
