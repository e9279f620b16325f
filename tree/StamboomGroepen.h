#pragma once
// The group store of a tree: the groups, their stored conditions and memberships, and the automatic
// membership of rule groups, which follows every change of a person or a link (StamboomGroepen.cpp).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

class StamboomGroepen {
 public:
  explicit StamboomGroepen(Stamboom& tree) : tree_(tree) {}
  StamboomGroepen(const StamboomGroepen&) = delete;
  StamboomGroepen& operator=(const StamboomGroepen&) = delete;

  // The test of one person against a rule group's selection, and the services of the groups
  // subsystem that build it. Without them rule groups cannot be settled person by person: they are
  // then only marked out of date, for the groups window to recompute.
  using SelectieTest = std::function<bool(const PERSOON_REC&)>;
  struct SelectieService {
    // The selection of a group from its stored conditions.
    std::function<SelectieTest(Stamboom& tree, uint32_t groep)> Selectie;
    // Whether a text matches the value of a rule under the rule's operator.
    std::function<bool(const UnicodeString& tekst, const ConditieRegel& regel)> TekstPastBijRegel;
  };
  static void SetSelectieService(SelectieService dienst);
  // Called to refresh the groups window, when one is open (it installs and removes itself).
  static void SetGroupWindowRefresh(std::function<void()> refresh);

  // The new group gets the highest number plus 1 (1 for the first), written back into `groep`.
  bool AddGroep(GROEP& groep);
  // A copy of the group; all zero when it is unknown or cannot be read.
  GROEP GetGroep(uint32_t groep);
  bool GroepBestaat(uint32_t groep) const;
  // The first group, in slot order, with that name.
  GROEP GetGroepMetNaam(uint32_t naamId);
  // Rewrites a known group when it changed; false when it is unknown or the write failed.
  bool WriteGroep(const GROEP& groep);
  // The group with its conditions and memberships.
  bool DeleteGroep(uint32_t groep);
  // The person's groups in the group order; none when the person may not be published.
  void GetGroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen);
  bool IsGroepLid(uint32_t persoon, uint32_t groep) const;
  // Adds (member, kind, group, 6) and its mirror; false when it exists or has a 0 in it.
  bool AddGroepKoppeling(uint32_t lid, int32_t lidSoort, uint32_t groep);
  // Adds, in one write, the links of the set that are not stored yet (given member first).
  bool AddGroepKoppelingen(const std::vector<GROEP_KOPPELING>& leden);
  // The choices of a group menu: the composed groups in slot order, sorted by name ignoring case;
  // for a person (not 0) only the groups the person belongs to (`alleenLeden`) or does not.
  struct GroupMenuChoice {
    UnicodeString Caption;
    uint32_t Groep = 0;
  };
  std::vector<GroupMenuChoice> GetGroupMenuChoices(uint32_t persoon, bool alleenLeden);

  // The condition gets its slot as record number; false when it cannot be stored.
  bool AddConditie(Conditie<char16_t>& conditie);
  // A composition of the relatives of a person.
  bool NewConditie(uint32_t groep, uint32_t persoon, const GroepSamenstelling& samenstelling);
  // Copies of the group's conditions in index order; group 0: those of every group.
  void GetCondities(uint32_t groep, std::vector<Conditie<char16_t>>& condities);
  bool DeleteGroepCondities(uint32_t groep);

  // After a change of a person's data: adds or removes the person's links to the rule groups whose
  // selection it newly fits or no longer fits. The links go by the first record's number, the
  // selection tests the second. True when a membership changed.
  bool UpdateAutoGroepen(const PERSOON_REC& stored, const PERSOON_REC& changed);
  bool UpdateAutoGroepen(const PERSOON_REC& persoon) { return UpdateAutoGroepen(persoon, persoon); }
  // After a relation link of the person changed: marks the person's composed groups out of date.
  bool MarkRelatieGroepen(uint32_t persoon);
  // After the privacy filter changed (and after opening): marks the groups with a privacy rule.
  bool MarkPrivacyGroepen();
  // After a pool text was renamed: marks the rule groups whose rules the rename can change.
  bool MarkGroepenNaTekstwijziging(const UnicodeString& oud, const UnicodeString& nieuw);
  // Removes the condition with that record number of a group; false when the group has none such.
  bool DeleteConditie(uint32_t groep, uint32_t recordNr);
  // Removes every link of the group in one write of the group link file.
  void DeleteGroepKoppelingen(uint32_t groep);

  // ---- Reading what is stored (every change goes through the methods above) ----
  // The memberships (member, kind, group, 6) with their mirrors, the group and condition indexes.
  const JoinFile<GROEP_KOPPELING>& Links() const { return tree_.fileGroepKoppeling; }
  const IndexFile<GROEP_IDX>& Index() const { return tree_.fileGroepIdx; }
  const IndexFile<CONDITIE_IDX>& ConditionIndex() const { return tree_.fileConditieIdx; }
  RecordReader<GROEP> GroupRecords() const { return RecordReader<GROEP>(tree_.fileGroep); }
  RecordReader<Conditie<char16_t>> ConditionRecords() const {
    return RecordReader<Conditie<char16_t>>(tree_.fileConditie);
  }
  // Every group whose slot reads as live, in slot order.
  std::vector<GROEP> ReadAllGroups() const;

  // For the other stores. After a change of a person's records (its facts, material, events,
  // relations or matches): the person's automatic groups.
  void UpdateAutoGroepenVan(uint32_t persoon);
  // Refreshes the groups window, when one is open.
  static void RefreshGroupWindow();
  // After a relation link was added or removed: both persons' groups.
  void MarkGroepenNaKoppeling(const RELATIE_IDX& link);
  // The same without refreshing the groups window; true when a group was marked.
  bool MarkKoppelingGroepen(const RELATIE_IDX& link);

 private:
  int GroepIndex(uint32_t groep) const;
  void GroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen);
  // Sets the group's out-of-date mark (written when it was not set).
  void MarkGroep(GROEP groep);
  bool HeeftRelatieRubriek(uint32_t groep);

  Stamboom& tree_;
};
