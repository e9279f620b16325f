#pragma once
// The person store of a tree: the person records with the person list that caches them, the birth
// and death records that go with a person, and the ages and names derived from them
// (StamboomPersonen.cpp, StamboomGeboorten.cpp). The list is the tree's, reached through List();
// the fetches by number below answer from it directly.
#include <cstdint>
#include <set>

#include "core/PackedDate.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

class StamboomPersonen {
 public:
  explicit StamboomPersonen(Stamboom& tree) : tree_(tree) {}
  StamboomPersonen(const StamboomPersonen&) = delete;
  StamboomPersonen& operator=(const StamboomPersonen&) = delete;

  // Persons. The list holds every live person; fetches by number are answered from it.
  bool LoadPersonenLijst(IProgress* progress = nullptr);
  // The same without taking the tree's lock: for a thread that fills the list while the thread it
  // works for holds the write (the open of a tree, which fills its lists on two threads).
  bool FillPersonenLijst(IProgress* progress);
  // Adds a person: a new number when it has none, a creation stamp, the next slot of the person
  // file. The new number, or 0 after a shown (unless quiet) and logged failure.
  uint32_t AddPersoon(const PERSOON_REC& person, bool quiet);
  // A run of many adds (an import): until the matching end, AddPersoon appends to the person list
  // instead of inserting at the sorted place, and the end sorts the list and the view once. Runs
  // may nest; the outermost end sorts. `verwacht`, the persons the run will add as far as known,
  // only makes room for them beforehand.
  void BeginAddingPersons(uint32_t verwacht = 0);
  void EndAddingPersons();
  // Writes the changed contents of a person; `stored` must be the person as the list holds it.
  // `stamp` gives it a new change stamp. False, with the list and file as they were, on failure.
  bool WritePersoon(const PERSOON_REC& stored, const PERSOON_REC& changed, bool stamp);
  // Writes (stamped) only when the tree is open and the contents changed.
  bool SavePersoonIfChanged(const PERSOON_REC& stored, const PERSOON_REC& changed);
  // Removes a person with every record and link that hangs on it; false when it is not in the list.
  bool DeletePersoon(const PERSOON_REC& person);
  // The person in its publishable form on the calling thread; an empty record when absent.
  PERSOON_REC GetPersoonRec(uint32_t number) const { return tree_.PersonenLijst.GetPersoon(number); }
  PERSOON_REC* FindPersoonInLijst(uint32_t number) const { return tree_.PersonenLijst.FindPersoon(number); }
  int GetPersoonIndex(const PERSOON_REC* record) const { return tree_.PersonenLijst.GetPositie(record); }
  bool SortPersonenLijst();
  // Sorts again only when the order depends on the links (the generation key).
  void ResortPersonenLijst();
  // The view becomes every person but those of both sets (who may not be chosen).
  void FilterPersonenLijst(const std::set<uint32_t>& first, const std::set<uint32_t>& second);
  // The person order; see PersonOrder.h.
  int16_t ComparePersoon(const PERSOON_REC* a, const PERSOON_REC* b) const;
  // The call name, else the first names.
  UnicodeString GetRoepnaam(const PERSOON& person) const;
  // The live person records of the tree.
  uint32_t GetPersonCount();

  // Birth and death records, by person number.
  bool AddGeboorte(const GEBOORTE& geboorte);
  bool AddOverlijden(const OVERLIJDEN& overlijden);
  bool SaveGeboorte(const GEBOORTE& geboorte);
  bool SaveOverlijden(const OVERLIJDEN& overlijden);
  // The stored records, without any privacy decision; false when there is none.
  bool ReadBirthRecord(uint32_t persoon, GEBOORTE& out);
  bool ReadDeathRecord(uint32_t persoon, OVERLIJDEN& out);

  uint8_t GetGeslacht(uint32_t persoon) const;

  // Ages and names.
  static UnicodeString GetLeeftijdTekst(PackedDate van, PackedDate tot);
  static UnicodeString GetLeeftijdOpDatum(const PERSOON& persoon, PackedDate datum, bool onnauwkeurig);
  static UnicodeString GetLeeftijdPersoon(const PERSOON& persoon);
  static PackedDate GetGeboorteOfDoop(const PERSOON& persoon);
  // The latest date at which the person is known to have been alive; 0 when nothing says so.
  PackedDate GetLaatstBekendLevend(const PERSOON& persoon);
  UnicodeString GetPersoonNaam(const PERSOON& persoon, bool achternaamEerst = false) const;
  // First-name forms 1 to 4 (the others give nothing).
  UnicodeString GetVoornamen(const PERSOON& persoon, int stijl) const;

  // ---- Reading what is stored (every change goes through the methods above) ----
  // The person list: every live person in the person order, and the view that the person list
  // window shows and that previous and next walk.
  objPersonenLijst& List() { return tree_.PersonenLijst; }
  const objPersonenLijst& List() const { return tree_.PersonenLijst; }
  RecordReader<PERSOON> PersonRecords() const { return RecordReader<PERSOON>(tree_.filePersoon); }
  RecordReader<GEBOORTE> BirthRecords() const { return RecordReader<GEBOORTE>(tree_.fileGeboorte); }
  RecordReader<OVERLIJDEN> DeathRecords() const { return RecordReader<OVERLIJDEN>(tree_.fileOverlijden); }
  const IndexFile<GEBOORTE_IDX>& BirthIndex() const { return tree_.fileGeboorteIdx; }
  const IndexFile<OVERLIJDEN_IDX>& DeathIndex() const { return tree_.fileOverlijdenIdx; }

  // For the other stores: the person written again with its change stamp (`stamp`), after a change
  // of its facts or material.
  void RewritePerson(uint32_t persoon, bool stamp);

 private:
  template <class Idx, class Rec>
  bool AddEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record);
  template <class Idx, class Rec>
  bool SaveEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record);
  // The add once the person is known to have no entry yet; the caller holds the lock.
  template <class Idx, class Rec>
  bool AppendEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record, const Idx& entry);
  void DeletePersonRecords(uint32_t persoon);

  Stamboom& tree_;
  // Open runs of BeginAddingPersons.
  int addingPersonsDepth_ = 0;
};
