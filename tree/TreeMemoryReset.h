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
#include <string>
#include <utility>
#include <vector>

#include "recordfiles/RecordsIndex.h"
#include "tree/Stamboom.h"

class TreeMemoryReset {
 public:
  // Copies the state of `tree`, which must be open in memory mode (the copy loads the image of
  // every data file that was not loaded yet). Throws the layer's Exception otherwise.
  explicit TreeMemoryReset(Stamboom& tree);
  TreeMemoryReset(const TreeMemoryReset&) = delete;
  TreeMemoryReset& operator=(const TreeMemoryReset&) = delete;

  // Puts the copy back. False, changing nothing, when the tree has left memory mode or changes of
  // the record files are refused to this thread; false also when a list could not be filled again
  // (memory ran out). Throws when an image cannot be put back for want of memory.
  bool Restore();

 private:
  template <class T>
  struct IndexCopy {
    IndexFile<T>* File;
    std::vector<T> Entries;
  };
  template <class T>
  struct JoinCopy {
    JoinFile<T>* File;
    std::vector<T> Entries;
  };
  struct PoolCopy {
    TxtFile<char16_t>* Pool;
    std::string Image;
    bool CaseSensitive;
  };

  template <class T>
  static IndexCopy<T> Copy(IndexFile<T>& file) {
    return {&file, file.Entries()};
  }
  template <class T>
  static JoinCopy<T> Copy(JoinFile<T>& file) {
    return {&file, file.Entries()};
  }
  void RestoreFiles();
  bool RefillLists();
  bool IsCopied(const DataFileBase& file) const;
  static bool IsChanged(const PoolCopy& copy);

  Stamboom& tree_;
  // The data files in memory mode, with their images.
  std::vector<std::pair<DataFileBase*, std::string>> dataImages_;
  IndexCopy<RELATIE_IDX> relaties_;
  IndexCopy<GEBOORTE_IDX> geboorten_;
  IndexCopy<HUWELIJK_IDX> huwelijken_;
  IndexCopy<OVERLIJDEN_IDX> overlijdens_;
  IndexCopy<GROEP_IDX> groepen_;
  IndexCopy<CONDITIE_IDX> condities_;
  IndexCopy<MyHeritageMatchIndex> matches_;
  IndexCopy<MyHeritageValueAddIndex> valueAdds_;
  JoinCopy<ARCHIVE_KOPPELING> materiaalKoppelingen_;
  JoinCopy<FEIT_KOPPELING> feitKoppelingen_;
  JoinCopy<BRON_KOPPELING> bronKoppelingen_;
  JoinCopy<GROEP_KOPPELING> groepKoppelingen_;
  std::vector<PoolCopy> pools_;
  // Every registered file with its change mark.
  std::vector<std::pair<abcFile*, bool>> changeMarks_;
  StamboomRecord record_;
  StamboomSettings settings_;
  std::vector<MatchVerzoek> matchQueue_;
};
