#pragma once
// The worker of "Bestand opschonen": packs ten data files and rebuilds what refers to their record
// numbers (indexes, the person list, the fact and material caches, record-number fields), removes
// the links that no longer hold together from the four link files, and removes the texts that
// nothing uses from the text pools, packing those with enough dead records. Everything happens in
// the images of memory mode and reaches the working folder in one set at the end (objHerstelWerker).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checks/repair/objHerstelWerker.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/TxtFile.h"

// One packed data file: the 20-byte header and the live slots, and their number.
struct PackedFile {
  std::string Image;
  uint32_t Count = 0;
};

class Bestandherstel final : public objHerstelWerker {
 public:
  // The total bar's scale: the twelve steps advance it to 39 of these.
  static constexpr uint32_t kTotalSteps = 42;

  Bestandherstel(Stamboom* tree, RepairWindow* window);
  ~Bestandherstel() override;

  // The data files that could not be packed in this run, by display name.
  const std::vector<UnicodeString>& GetFailed() const { return failed_; }

  // ---- Data files (also used alone by the tests and the benchmark) ----
  // True when the file is not to be packed; logs why.
  bool SkipPack(bool force, DataFileBase& file);
  // The packed image, which also replaces the file's image; null when packing failed (logged).
  std::unique_ptr<PackedFile> PackDataFile(DataFileBase& file, uint32_t slotSize);

  void HerstelPersonen(bool force);
  void HerstelGeboorte(bool force);
  void HerstelOverlijden(bool force);
  void HerstelHuwelijk(bool force);
  void HerstelGroepen(bool force);
  void HerstelCondities(bool force);
  void HerstelFeiten(bool force);
  void HerstelMateriaal(bool force);
  void HerstelMatches(bool force);
  void HerstelValueAdd(bool force);

  // ---- Link files ----
  void PackJoinFiles();

  // ---- Text pools ----
  void PackTxtFiles();

 protected:
  void RunSteps() override;
  UnicodeString ErrorTitle() const override;
  const char16_t* ErrorSource() const override { return u"Bestandherstel"; }

 private:
  struct PackStep;
  template <class T>
  std::unique_ptr<PackedFile> BeginStep(const PackStep& stap, DataFile<T>& file, uint32_t barMax, bool force);
  template <class T, class Action>
  void ForEachPacked(const PackedFile& packed, Action action);
  template <class T, class Idx, class MakeEntry>
  void RebuildIndex(const PackStep& stap, DataFile<T>& file, IndexFile<Idx>& index, bool force, MakeEntry make);
  template <class T, class Fix>
  void PackNumbered(const PackStep& stap, DataFile<T>& file, bool force, Fix fix);
  template <class T, class Link>
  uint32_t RemoveOrphans(DataFile<T>& file, JoinFile<Link>& links, int32_t kind);
  void AfterStep(uint32_t weight);

  template <class T>
  void PackJoinFile(JoinFile<T>& file, const char16_t* label);
  template <class T>
  bool IsGeldigeKoppeling(const JoinFile<T>& file, T link);
  bool RecordBestaat(int32_t kind, uint32_t number);

  void HerstelTxtFile(TxtFile<char16_t>& pool, uint32_t poolNumber);
  bool LeesGebruikteTekstIds(uint32_t poolNumber);
  void PackTxtFile(TxtFile<char16_t>& pool, bool caseSensitive);

  std::set<uint32_t> used_;
  std::vector<UnicodeString> failed_;
};
