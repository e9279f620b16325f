#pragma once
// The record files and cached lists of an open tree as they are, past the stores and their lock.
// Only for code whose job is the files themselves: the file repair (its workers and window), the
// conversion of an older tree, the text store's replacement that rewrites every record naming a
// text, and tests of the file formats (through their own door, tests/support). Such code holds the
// tree's write (or has the tree to itself) while it changes them. Everything else reads and changes
// records through the stores.
#include "tree/Stamboom.h"

class objHerstelWerker;
class TBestandsherstel;
class TDlgConversie;
class TextReplacement;
struct TreeRepairFilesTestDoor;

class TreeRepairFiles {
  friend class objHerstelWerker;
  friend class TBestandsherstel;
  friend class TDlgConversie;
  friend class TextReplacement;
  friend struct TreeRepairFilesTestDoor;

  explicit TreeRepairFiles(Stamboom& tree)
      : tree_(tree),
        filePersoon(tree.filePersoon),
        fileGeboorte(tree.fileGeboorte),
        fileHuwelijk(tree.fileHuwelijk),
        fileOverlijden(tree.fileOverlijden),
        fileBron(tree.fileBron),
        fileFeit(tree.fileFeit),
        fileMateriaal(tree.fileMateriaal),
        fileGroep(tree.fileGroep),
        fileConditie(tree.fileConditie),
        fileMatch(tree.fileMatch),
        fileMatchValue(tree.fileMatchValue),
        fileMateriaalKoppeling(tree.fileMateriaalKoppeling),
        fileFeitKoppeling(tree.fileFeitKoppeling),
        fileBronKoppeling(tree.fileBronKoppeling),
        fileGroepKoppeling(tree.fileGroepKoppeling),
        RelatieIdx(tree.RelatieIdx),
        fileGeboorteIdx(tree.fileGeboorteIdx),
        fileHuwelijkIdx(tree.fileHuwelijkIdx),
        fileOverlijdenIdx(tree.fileOverlijdenIdx),
        fileGroepIdx(tree.fileGroepIdx),
        fileConditieIdx(tree.fileConditieIdx),
        fileMatchIdx(tree.fileMatchIdx),
        fileMatchValueIdx(tree.fileMatchValueIdx),
        PersonenLijst(tree.PersonenLijst),
        BronnenLijst(tree.BronnenLijst),
        FeitenLijst(tree.FeitenLijst),
        MateriaalLijst(tree.MateriaalLijst) {}

 public:
  // Every record file by its kind: 0-22 from construction, the text pools 23-48 while open.
  const Stamboom::Registry& Registry() const { return tree_.registry_; }

  // Every index file, then every link file, in the tree's fixed order.
  template <class Visit>
  void ForEachIndexFile(Visit&& visit) {
    tree_.ForEachIndexFile(visit);
  }
  template <class Visit>
  void ForEachJoinFile(Visit&& visit) {
    tree_.ForEachJoinFile(visit);
  }

 private:
  Stamboom& tree_;

 public:

  DataFile<PERSOON>& filePersoon;
  DataFile<GEBOORTE>& fileGeboorte;
  DataFile<HUWELIJK>& fileHuwelijk;
  DataFile<OVERLIJDEN>& fileOverlijden;
  DataFile<BRON>& fileBron;
  DataFile<FEIT>& fileFeit;
  DataFile<ARCHIVE>& fileMateriaal;
  DataFile<GROEP>& fileGroep;
  DataFile<Conditie<char16_t>>& fileConditie;
  DataFile<MyHeritageMatch>& fileMatch;
  DataFile<MyHeritageValueAdd>& fileMatchValue;
  JoinFile<ARCHIVE_KOPPELING>& fileMateriaalKoppeling;
  JoinFile<FEIT_KOPPELING>& fileFeitKoppeling;
  JoinFile<BRON_KOPPELING>& fileBronKoppeling;
  JoinFile<GROEP_KOPPELING>& fileGroepKoppeling;
  IndexFile<RELATIE_IDX>& RelatieIdx;
  IndexFile<GEBOORTE_IDX>& fileGeboorteIdx;
  IndexFile<HUWELIJK_IDX>& fileHuwelijkIdx;
  IndexFile<OVERLIJDEN_IDX>& fileOverlijdenIdx;
  IndexFile<GROEP_IDX>& fileGroepIdx;
  IndexFile<CONDITIE_IDX>& fileConditieIdx;
  IndexFile<MyHeritageMatchIndex>& fileMatchIdx;
  IndexFile<MyHeritageValueAddIndex>& fileMatchValueIdx;
  objPersonenLijst& PersonenLijst;
  GenericList<BRON>& BronnenLijst;
  GenericList<FEIT>& FeitenLijst;
  GenericList<ARCHIVE>& MateriaalLijst;
};
