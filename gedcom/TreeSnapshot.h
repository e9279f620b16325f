#pragma once
// A copy of the files of an open tree, taken before an import into that tree and put back when the
// import fails or is stopped. The import changes the tree in memory mode, but some of its writes go
// to the files at once (the relation index, respelled texts); dropping the memory image alone would
// leave links to persons that were never stored. The copy lies in a folder inside the working
// folder, so that it goes with the working folder when the tree closes.
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

class TreeSnapshot {
 public:
  TreeSnapshot() = default;
  ~TreeSnapshot() { Discard(); }
  TreeSnapshot(const TreeSnapshot&) = delete;
  TreeSnapshot& operator=(const TreeSnapshot&) = delete;

  // Copies every file of the open tree (in direct mode, or flushed first). False, with nothing
  // kept, when a copy could not be made.
  bool Take(Stamboom& tree);
  // Puts every file back as it was copied and has the tree read them all again; the tree is in
  // direct mode afterwards, with the modified state it had. False when a file could not be put
  // back (the others are back).
  bool Restore();
  // Drops the copies.
  void Discard();

  bool IsTaken() const { return tree_ != nullptr; }
  // The folder of the copies.
  const UnicodeString& Folder() const { return folder_; }

 private:
  struct File {
    UnicodeString Path;  // in the working folder
    bool Existed = false;
    bool Archived = false;
  };
  UnicodeString CopyOf(const File& file) const;
  void ReloadTree();

  Stamboom* tree_ = nullptr;
  bool modified_ = false;
  UnicodeString folder_;
  std::vector<File> files_;
};
