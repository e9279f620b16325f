#pragma once
// The relatives of a person as the report tags list them: children, parents, partners and
// witnesses, read from the open tree into person sets with the privacy filter applied.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "recordfiles/RecordSets.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;
struct HUWELIJK;
class Memo;
class MemoList;
struct environment;

class RelativeLists {
 public:
  // The open tree the lists read; none for a template without persons.
  void SetTree(Stamboom* tree);
  // A report entry of a stored person, with the tree that its texts come from.
  PersoonData MakePersonEntry(const PERSOON_REC& record) const;

  // The relative lists (also: FillChildren, FillParents, FillMothers, FillFathers, FillPartners,
  // FillWitnessedEvents, FillRelationWitnesses, FillEventWitnesses). A filter of -1 (0 for the
  // witness tag) keeps every entry.
  void AddChildren(const PersoonData& person, const RELATIE_IDX* relation, USet& target, int filter);
  void AddParents(const PersoonData& person, USet& target, int filter, uint8_t sex);
  void AddMothers(const PersoonData& person, USet& target, int filter) { AddParents(person, target, filter, 0); }
  void AddFathers(const PersoonData& person, USet& target, int filter) { AddParents(person, target, filter, 1); }
  void AddPartners(const PersoonData& person, USet& target, int filter);
  void AddWitnessLinks(const PersoonData& person, USet& target, uint32_t filter);
  void AddRelationWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int filter,
                            const environment& env);
  void AddEventWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int32_t subKind);
  // The relation record of a link, read with the privacy filter (also: GetRelationRecord); false
  // when there is none.
  bool ReadRelation(const RELATIE_IDX* link, HUWELIJK& out);
  // The first published picture of the person, or the first material item of any kind (also:
  // FirstMaterial); loaded into `media`, which owns it; null when there is none.
  static Memo* FirstPhoto(MemoList& media, const PersoonData& person);
  static Memo* FirstMaterialItem(MemoList& media, const PersoonData& person);

 private:
  // The children of the relation `r` of P and Q in the common case; false, with nothing added,
  // where the general lists are needed.
  bool AddRelationChildren(uint32_t p, uint32_t q, uint32_t r, USet& target, int filter);
  // A child the two partners of a relation have in common: the first partner's link, the child's
  // record, and the second partner's link.
  struct CommonChild {
    RELATIE_IDX link;
    PERSOON_REC record;
    RELATIE_IDX otherLink;
    uint32_t birthKey;  // the birth sort date's compare key
  };
  // The lists of one call, kept for the next so that their room is reused.
  struct Lists {
    std::vector<RELATIE_IDX> linksP, linksQ, childrenP, childrenQ;
    std::vector<std::pair<RELATIE_IDX, RELATIE_IDX>> common;  // a common child's link of each partner
    std::vector<CommonChild> children;
    std::vector<CommonChild*> byBirth;
    PERSOON_RELATIE partners;  // a person's partners, as the relation tags ask for them
  };
  Lists relationLists_;
  Stamboom* tree_ = nullptr;
  std::unique_ptr<SetTextSource> textSource_;  // the tree's text pools, for the person keys of sets
};
