#pragma once
// One person of the open tree with everything that hangs on it: the person record as stored and
// as being edited, birth and death, material, facts, groups, partners with their relation records
// and witnesses, parents, children, brothers and sisters, the events the person witnessed and the
// person's online-match record. Built on demand (the person window keeps one for its current
// person), read and written field by field through the tags of the template language, every change
// written through the tree at once. Used on the thread that built it; it holds no lock.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "model/Levensloop.h"
#include "platform/runtime/GridSink.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/Records.h"

class Stamboom;

// A partner's relation record with the witnesses of that relation.
struct Relatie {
  HUWELIJK Huwelijk;
  PERSOON_RELATIE Getuigen;
};

class PersonComplete {
 public:
  // Loads at once when both the tree and the number are given.
  PersonComplete(Stamboom* tree, uint32_t persoonNr, bool resetLevensloop);

  // Fills every member from the tree. The current relation (by relation id) and the current
  // material position survive a reload; the life-course lines only when `resetLevensloop` is false.
  void Load(bool resetLevensloop);

  // ---- The current partner ----
  // The partner entry at the current index; an empty entry when there is none.
  const PEREL& GetCurrentRelatie() const;
  // The witnesses of the current relation; an empty list when there is none.
  const PERSOON_RELATIE& GetRelatieGetuigen() const;
  // A click in the children grid (tag _CHIL) or the partner grid (_RELA) makes a partner current.
  // False only for a partner row outside the list.
  bool SetCurrentRelatie(uint32_t tagCode, uint32_t unused, int32_t row);
  // The caption of the current relation: its form, date, place and end; without partners
  // "Ongehuwd" or "Partner".
  UnicodeString GetRelatieKopTekst() const;

  // ---- Material ----
  uint32_t GetAantalMateriaal() const { return static_cast<uint32_t>(Materiaal.size()); }
  int32_t GetMateriaalIndex() const { return currentMateriaalIndex_; }
  // The item at the position; an empty record outside the list.
  const ARCHIVE& GetMateriaal(int32_t position) const;
  const ARCHIVE& GetCurrentMateriaal() const { return GetMateriaal(currentMateriaalIndex_); }
  uint32_t GetCurrentMateriaalId() const { return GetCurrentMateriaal().Number; }
  // Clamped into the list; unchanged without material. The new index.
  int32_t SetCurrentMateriaalIndex(int32_t index);
  void ReloadMateriaal();

  // ---- Order of children and partners ----
  // Exchanges the child with its neighbour above (step -1) or below (+1), for this person and for
  // the child's other parent.
  void MoveKind(uint32_t position, int32_t step);
  // Switches to the user's own order, keeping the order the list shows now.
  void SetKindVolgordeHandmatig();
  void SetRelatieVolgordeHandmatig();
  // Sets or clears the manual child order of the child's other parent.
  void SetKindVolgordeAndereOuder(uint32_t position, bool handmatig);

  // True when every child belongs to the one couple of this person and its only partner.
  bool IsEenGezin() const;
  // The match record's result field: not 0 when the person has a result of the online matching.
  static int32_t GetOnlineResultaat(const MyHeritageMatch& match) { return match.Count; }

  // ---- Fields by tag (PersonCompleteVelden.cpp) ----
  // Each reads the field the tag names or, with `store`, first stores the value and writes the
  // record at once; an unknown tag returns the given value unchanged.
  UnicodeString TekstVeld(bool store, const UnicodeString& tag, const UnicodeString& value);
  uint32_t GetalVeld(bool store, const UnicodeString& tag, uint32_t value);
  bool VlagVeld(bool store, const UnicodeString& tag, bool value);
  // Store, then take the working copy as the stored one.
  UnicodeString SetTekstVeld(const UnicodeString& tag, const UnicodeString& value);
  uint32_t SetGetalVeld(const UnicodeString& tag, uint32_t value);
  bool SetVeld(const UnicodeString& tag, bool value);
  bool GetFieldValueByTag(const UnicodeString& tag, bool value) { return VlagVeld(false, tag, value); }
  // Installed by the window layer: whether Shift is held down (a publish change of one material
  // item then applies to all of the person's items), and the refresh of the material window when
  // one is open (an item's title changed).
  static void SetShiftQuery(std::function<bool()> query);
  static void SetMaterialWindowRefresh(std::function<void()> refresh);

  // ---- Relatives grids (PersonCompleteGrids.cpp) ----
  // Fills the grid of a tag code (_FATH, _RELA, _CHIL, _FAMI, _BIRW, _MARW, _DERW, _WITN, _FACT,
  // _GROU) with HTML cells; another code only clears cell (0, 0).
  void VulGrid(uint32_t tagCode, IGridSink& grid);
  // The cell of one related person: icon, qualifier or description, the escaped display text and
  // the state icons.
  UnicodeString GetPerelCelTekst(const PERSOON_REC& persoon, const PEREL& entry, int32_t mode,
                                 const UnicodeString& prefix, int32_t icon);
  // The reliability and sex icons before that cell, as the preferences ask.
  UnicodeString GetPerelIconen(const PERSOON_REC& persoon, const PEREL& entry) const;

  Stamboom* Tree = nullptr;
  uint32_t PersoonNr = 0;
  // The relation id of the current partner, 0 without one; its position in the partner list, -1.
  uint32_t CurrentRelatieId = 0;
  int32_t CurrentRelatieIndex = -1;

  PERSOON_REC Opgeslagen;  // the person as last written
  PERSOON_REC Persoon;     // the working copy the field operations change
  std::vector<ARCHIVE> Materiaal;
  GEBOORTE Geboorte;
  OVERLIJDEN Overlijden;
  // One element per partner, in partner-list order.
  std::vector<Relatie> Relaties;
  std::vector<FEIT> Feiten;
  std::vector<GROEP> Groepen;
  std::vector<Levensloop> Levenslopen;
  // The persons of the group chosen in the person window (the group subsystem fills it).
  std::vector<PERSOON_REC> GroepPersonen;
  // Persons the window takes out of the list's view before a relative is chosen.
  std::set<uint32_t> FilterEerste;
  std::set<uint32_t> FilterTweede;

  PERSOON_RELATIE Ouders;          // link kind 2
  PERSOON_RELATIE Partners;        // link kind 1
  PERSOON_RELATIE Kinderen;        // link kind 3, each with its other parent
  PERSOON_RELATIE BroersEnZusters;
  PERSOON_RELATIE GetuigenGeboorte;    // link kind 9
  PERSOON_RELATIE GetuigenOverlijden;  // link kind 10
  PERSOON_RELATIE GetuigeBij;          // link kinds 13 and higher: the events this person witnessed

  MyHeritageMatch Match;
  std::vector<MyHeritageValueAdd> ValueAddsRecord;  // match type 1
  std::vector<MyHeritageValueAdd> ValueAddsSmart;   // match type 2

 private:
  void LoadKinderen();
  void LoadMatch();
  void NormaliseCurrentRelatie();
  // The other parent of a child; 0 when none is found.
  uint32_t AndereOuder(const PEREL& child) const;
  // Sets the other parent's manual child order flag and writes that person.
  void SetAndereOuderKindVolgorde(uint32_t andereOuder, bool handmatig);
  void KopieerKindVolgorde(uint32_t position);
  // The order value of this person's link in the relation index; false when it is not there.
  bool StoreOrder(const RELATIE_IDX& link, uint32_t volgorde);
  bool HasCurrentRelatie() const;
  Relatie* CurrentRelatieRecord();
  HUWELIJK& CurrentHuwelijk();

  // Fields by tag.
  UnicodeString PoolText(int pool, uint32_t id) const;
  uint32_t AddPoolText(int pool, const UnicodeString& text);
  void SavePersoon();
  void SaveHuwelijk();
  bool HasDeathData() const;
  UnicodeString PhotoTitle(bool store, const UnicodeString& value);
  bool PhotoPrivate(bool store, bool value);
  bool RelatieVorm(bool store, uint16_t vorm);
  bool ScheidingSoortVlag(bool store, unsigned soort, bool value);

  // Grids.
  void FillPersonGrid(IGridSink& grid, const PERSOON_RELATIE& list, int32_t mode,
                      const std::vector<UnicodeString>& prefixes);
  void FillWitnessGrid(IGridSink& grid, const PERSOON_RELATIE& list, int32_t mode,
                       const std::vector<UnicodeString>& prefixes);
  void FillWitnessedGrid(IGridSink& grid);
  void FillFactGrid(IGridSink& grid);
  void FillGroupGrid(IGridSink& grid);
  std::vector<UnicodeString> PartnerPrefixes() const;
  std::vector<UnicodeString> ChildPrefixes() const;
  UnicodeString WitnessedWord(const PEREL& entry) const;

  int32_t currentMateriaalIndex_ = -1;
  const ARCHIVE emptyMateriaal_;
  HUWELIJK emptyHuwelijk_;
  const PEREL emptyPartner_ = PEREL();
  const PERSOON_RELATIE emptyGetuigen_;
};
