#pragma once
// The worker of "Bestandscontrole en -reparatie": ten passes over the record files that remove
// duplicate and orphaned records, renumber material links, drop duplicate group links and find
// moved material files again, between the steps that mend format damage. Like the clean-up it works in the images of memory mode and writes
// once at the end (objHerstelWerker).
#include <cstdint>
#include <set>

#include "checks/repair/objHerstelWerker.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"

class Bestandreparatie final : public objHerstelWerker {
 public:
  static constexpr uint32_t kTotalPasses = 10;
  // How deep the search for a moved material file goes below the material folder.
  static constexpr int kMaxSearchDepth = 32;

  Bestandreparatie(Stamboom* tree, RepairWindow* window);
  ~Bestandreparatie() override;

  // The passes, in the order of the run (also used alone by the tests).
  void ControleerPersonen();
  void ControleerGeboorte();
  void ControleerRelaties();
  void ControleerOverlijden();
  void ControleerMateriaal();
  void ControleerMateriaalKoppelingen();
  void ControleerKoppelingen();
  void ControleerMatches();
  void ControleerMatchValues();
  void ControleerGroepKoppelingen();
  // The mending of format damage (BestandreparatieFormaat.cpp), before and after the passes.
  void RepairFormat();
  void RepairDuplicateKeys();

  // The text without its leading backslashes.
  static UnicodeString StripBackslashes(const UnicodeString& text);
  // The path, relative to `root` and with "\" between its parts, of the first regular file named
  // `name` (letter case aside) below root + `sub`; empty when there is none. Folders that are
  // symbolic links are not entered, and the search goes at most kMaxSearchDepth folders deep.
  static UnicodeString ZoekBestand(const UnicodeString& root, const UnicodeString& sub, const UnicodeString& name,
                                   int depth = 0);

 protected:
  void RunSteps() override;
  UnicodeString ErrorTitle() const override;
  const char16_t* ErrorSource() const override { return u"Bestandreparatie"; }

 private:
  void PassStart(const char16_t* status, uint32_t maximum);
  void Step();
  bool PersonExists(uint32_t number) const;
  template <class T, class Idx, class PersonOf>
  uint32_t RemoveOrphans(DataFile<T>& file, IndexFile<Idx>& index, PersonOf personOf);
  template <class Idx>
  static void RemoveIndexEntries(IndexFile<Idx>& index, const std::set<uint32_t>& removed);

  struct TextIds;
  template <class Idx>
  void RemoveEntriesPastFile(IndexFile<Idx>& index, uint32_t slotCount);
  template <class T>
  void AddMirrors(JoinFile<T>& links);
  template <class T>
  void RemoveLinksOutOfRange(JoinFile<T>& links);
  template <class T, class Idx>
  void RebuildIndexOfSlots(DataFile<T>& file, IndexFile<Idx>& index);
  void RepairRelationMirrors();
  void RebuildRelationMirrors();
  template <class T>
  void AlignMirrors(JoinFile<T>& links);
  template <class T>
  bool RepairSlots(DataFile<T>& file);
  void RepairAllSlots();
  void ClearMissingTexts();
  template <class T>
  bool ClearMissingTextsIn(DataFile<T>& file, TextIds& pools);
  template <class Idx, class T, class Key>
  void KeepOnePerKey(IndexFile<Idx>& index, DataFile<T>& file, Key key);
};
