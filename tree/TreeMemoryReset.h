#pragma once
// The state of an open tree in memory mode, copied once and put back as often as asked without a
// single file call: every data file, link file, index file and text pool gets back the image it
// had, the material, fact, source and person lists are filled again from those images, and the
// tree's record, settings and online-match queue are as they were. A tree that lives in memory only
// (the GEDCOM reader's fuzz target) is emptied this way between two runs, where leaving memory mode
// would read every file back from disk.
//
// Two data files stay in direct mode in an open tree whatever its mode (the sources and the group
// conditions): what they hold is what their files hold, so they are left as they are, and so is the
// source list, which the tree keeps in step with its file.
//
// The change marks of the files come back too, so a tree restored to the copy of a freshly opened
// tree reports no change. That only holds while the files on disk are what they were when the copy
// was taken: a tree is not saved or flushed while a copy of it is in use. The notes tree file, which
// the person model opens beside the tree, and that model's change history are no part of it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "recordfiles/RecordsIndex.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"

class TreeMemoryReset {
 public:
  // Copies the state of `tree`, which must be open in memory mode (the copy loads the image of
  // every data file that was not loaded yet). Throws the layer's Exception otherwise.
  explicit TreeMemoryReset(Stamboom& tree);
  TreeMemoryReset(const TreeMemoryReset&) = delete;
  TreeMemoryReset& operator=(const TreeMemoryReset&) = delete;

  // Puts the copy back. False when the tree has left memory mode or changes of the record files
  // are refused to this thread (changing nothing), and false when an image or a list could not be
  // put back for want of memory (the tree is then not what the copy was).
  bool Restore();

 private:
  struct PoolCopy {
    TxtFile<char16_t>* Pool;
    std::string Image;
    bool CaseSensitive;
  };

  bool RestoreFiles();
  bool RefillLists();
  bool IsCopied(const DataFileBase& file) const;
  static bool IsChanged(const PoolCopy& copy);

  Stamboom& tree_;
  // The data files in memory mode, with their images.
  std::vector<std::pair<DataFileBase*, std::string>> dataImages_;
  // Each index and link file's entries, each put back by its own replacement.
  std::vector<std::function<bool()>> entryCopies_;
  std::vector<PoolCopy> pools_;
  // Every registered file with its change mark.
  std::vector<std::pair<abcFile*, bool>> changeMarks_;
  StamboomRecord record_;
  StamboomSettings settings_;
  std::vector<MatchVerzoek> matchQueue_;
};
