// The relative lists of the report tags (children, parents, partners, witnesses) built from the open
// tree into person sets, the lookup of a named set of a wanted type, and the iteration of a person
// set that every person block shares.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/FilePaths.h"
#include "model/MemoList.h"
#include "reports/engine/Sjab.h"
#include "recordfiles/KeptPositions.h"
#include "tree/PersonPrefetch.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

bool KeepsOrder(const PersoonData& person, PersoonFlag flag) { return person.Persoon.GetFlag(flag); }

}  // namespace

// The text pools of an open tree, as the person keys of a set read them.
class TreeTextSource final : public SetTextSource {
 public:
  explicit TreeTextSource(const Stamboom& tree) : tree_(tree) {}
  UnicodeString GetSetText(SetTextPool pool, uint32_t id, bool linked) const override {
    if (id == 0) return UnicodeString();
    const TxtFile<char16_t>* texts = tree_.GetTextPool(PoolOf(pool));
    if (!texts) return UnicodeString();
    return texts->getText(id, nullptr, linked);
  }

 private:
  static orvf PoolOf(SetTextPool pool) {
    switch (pool) {
      case SetTextPool::Code: return orvfCode;
      case SetTextPool::Surname: return orvfAchternaam;
      case SetTextPool::NamePrefix: return orvfTussenvoegsel;
      case SetTextPool::FirstName: return orvfVoornaam;
      case SetTextPool::Place: return orvfPlaats;
    }
    return orvfCode;
  }
  const Stamboom& tree_;
};

void Sjab::SetTree(Stamboom* tree) {
  tree_ = tree;
  textSource_ = tree ? std::make_unique<TreeTextSource>(*tree) : nullptr;
}

namespace {

}  // namespace

uint32_t ChildTypeTag(int32_t type) {
  static constexpr uint32_t kTags[] = {122, 120, 121, 417, 418};  // _BIOL _ADOP _FOST _STEP _LEGA
  return type >= 0 && type < 5 ? kTags[type] : 0;
}

uint32_t RelationTypeTag(int32_t form) {
  static constexpr uint32_t kTags[] = {123, 124, 125, 126, 128, 127};  // _MARR _REGI _TOGE _OTHE _NORE _UNRE
  return form >= 0 && form < 6 ? kTags[form] : 0;
}

uint32_t WeddingKindTag(int32_t kind) {
  static constexpr uint32_t kTags[] = {167, 166, 130};  // _CIVI _RELI _MARL
  return kind >= 0 && kind < 3 ? kTags[kind] : 0;
}

uint32_t WitnessKindTag(int32_t linkKind, int32_t subKind) {
  switch (linkKind) {
    case RelatieType::AlsGetuigeHuwelijk: return subKind == 0 ? 29 : subKind == 1 ? 30 : 487;
    case RelatieType::AlsGetuigeRegistratie: return 31;
    case RelatieType::AlsGetuigeGeboorte:
    case RelatieType::AlsGetuigeDoop: return subKind == 0 ? 27 : 28;
    case RelatieType::AlsGetuigeOverlijden:
    case RelatieType::AlsGetuigeBegrafenis: return subKind == 0 ? 32 : 33;
    default: return 0;
  }
}

PersoonData Sjab::MakePersonEntry(const PERSOON_REC& record) const {
  PersoonData entry;
  entry.Persoon = record;
  entry.Tree = textSource_.get();
  return entry;
}

namespace {

// The entry of a relative whose record is not read again: the record moves into it.
PersoonData MovedEntry(const SetTextSource* texts, PERSOON_REC& record, const RELATIE_IDX& link, uint32_t kindTag) {
  PersoonData entry;
  entry.Persoon = std::move(record);
  entry.Tree = texts;
  entry.Relatie = link;
  personentry::KindTag(entry) = kindTag;
  return entry;
}

PersoonData EntryOfLink(const Sjab& sjab, const PEREL& link, uint32_t kindTag) {
  PersoonData entry = sjab.MakePersonEntry(link.Persoon);
  entry.Relatie = link.Relatie;
  personentry::KindTag(entry) = kindTag;
  return entry;
}

}  // namespace

void Sjab::AddChildren(const PersoonData& person, const RELATIE_IDX* relation, USet& target, int filter) {
  if (!tree_) return;
  const bool keepOrder = KeepsOrder(person, PersoonFlag::ChildrenOrdered);
  const auto add = [&](const PEREL& child) {
    if (filter >= 0 && child.Relatie.Soort != filter) return;
    target.Add(EntryOfLink(*this, child, ChildTypeTag(child.Relatie.Soort)));
  };
  PERSOON_RELATIE children;
  if (!relation) {
    tree_->Relaties().Relatives(person.Persoon.Number, RelatieType::Kind, keepOrder ? 1 : 0, children);
    for (const PEREL& child : children) add(child);
    return;
  }
  const uint32_t p = relation->Persoon;
  const uint32_t q = relation->Verwant;
  const uint32_t r = relation->HuwelijkId;
  if (!keepOrder && AddRelationChildren(p, q, r, target, filter)) return;
  PERSOON_RELATIE ofQ;
  tree_->Relaties().CommonChildrenPerParent(p, q, children, ofQ, keepOrder);
  // Whether P's first partner link to Q names this relation decides for children that belong to
  // another relation and are not the biological children of both.
  const std::vector<RELATIE_IDX> partnerLinks = tree_->Relaties().LinksOfPerson(
      p, [q](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.Verwant == q; });
  const bool firstLinkIsThis = !partnerLinks.empty() && partnerLinks.front().HuwelijkId == r;
  for (const PEREL& child : children) {
    const RELATIE_IDX& link = child.Relatie;
    bool keep = link.HuwelijkId == r || r == 0 || link.HuwelijkId == 0;
    if (!keep) {
      const auto other = std::find_if(ofQ.begin(), ofQ.end(),
                                      [&](const PEREL& e) { return e.Persoon.Number == child.Persoon.Number; });
      const bool bothBiological = link.Soort == RelatieSoort::Biologisch && other != ofQ.end() &&
                                  other->Relatie.Soort == RelatieSoort::Biologisch;
      keep = !bothBiological && firstLinkIsThis;
    }
    if (keep) add(child);
  }
}

namespace {

// The child links among a person's links, by the child's number; false when a child is linked
// more than once.
bool ChildLinksByNumber(const std::vector<RELATIE_IDX>& links, std::vector<RELATIE_IDX>& children) {
  for (const RELATIE_IDX& link : links) {
    if (link.Type == RelatieType::Kind) children.push_back(link);
  }
  std::sort(children.begin(), children.end(),
            [](const RELATIE_IDX& a, const RELATIE_IDX& b) { return a.Verwant < b.Verwant; });
  return std::adjacent_find(children.begin(), children.end(), [](const RELATIE_IDX& a, const RELATIE_IDX& b) {
           return a.Verwant == b.Verwant;
         }) == children.end();
}

}  // namespace

bool Sjab::AddRelationChildren(uint32_t p, uint32_t q, uint32_t r, USet& target, int filter) {
  // Both partners' links are read once, and only the common children's records: the general
  // lists build every child of both partners. What they give is the same where no child is
  // linked twice to one partner, as the children's order (birth, then number) is total.
  // The lists are kept between calls: a report asks for the children of every relation.
  RelationLists& lists = relationLists_;
  std::vector<RELATIE_IDX>& linksP = lists.linksP;
  tree_->Relaties().LinksOfPerson(p, linksP);
  tree_->Relaties().LinksOfPerson(q, lists.linksQ);
  std::vector<RELATIE_IDX>& childrenP = lists.childrenP;
  std::vector<RELATIE_IDX>& childrenQ = lists.childrenQ;
  childrenP.clear();
  childrenQ.clear();
  if (!ChildLinksByNumber(linksP, childrenP) || !ChildLinksByNumber(lists.linksQ, childrenQ)) return false;
  std::vector<std::pair<RELATIE_IDX, RELATIE_IDX>>& links = lists.common;
  links.clear();
  auto ofQ = childrenQ.begin();
  for (const RELATIE_IDX& link : childrenP) {
    while (ofQ != childrenQ.end() && ofQ->Verwant < link.Verwant) ++ofQ;
    if (ofQ == childrenQ.end()) break;
    if (ofQ->Verwant != link.Verwant) continue;
    links.emplace_back(link, *ofQ);
    PrefetchPersoon(tree_->Personen(), link.Verwant);
  }
  std::vector<CommonChild>& common = lists.children;
  common.clear();
  common.reserve(links.size());
  for (const auto& [link, otherLink] : links) {
    PERSOON_REC record = tree_->Personen().GetPersoonRec(link.Verwant);
    // A link whose other person is gone is never a relative.
    if (record.Number == 0) continue;
    const uint32_t birthKey = BirthOrderKey(record);
    common.push_back({link, std::move(record), otherLink, birthKey});
  }
  std::vector<CommonChild*>& byBirth = lists.byBirth;
  byBirth.clear();
  byBirth.reserve(common.size());
  for (CommonChild& child : common) byBirth.push_back(&child);
  std::sort(byBirth.begin(), byBirth.end(), [](const CommonChild* a, const CommonChild* b) {
    return CompareBirthsByKey(a->birthKey, a->record, b->birthKey, b->record) < 0;
  });
  // Whether P's first partner link to Q names this relation decides for children that belong to
  // another relation and are not the biological children of both.
  const auto firstPartnerLink = std::find_if(linksP.begin(), linksP.end(), [q](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Partner && l.Verwant == q;
  });
  const bool firstLinkIsThis = firstPartnerLink != linksP.end() && firstPartnerLink->HuwelijkId == r;
  for (CommonChild* each : byBirth) {
    CommonChild& child = *each;
    const RELATIE_IDX& link = child.link;
    bool keep = link.HuwelijkId == r || r == 0 || link.HuwelijkId == 0;
    if (!keep) {
      const bool bothBiological =
          link.Soort == RelatieSoort::Biologisch && child.otherLink.Soort == RelatieSoort::Biologisch;
      keep = !bothBiological && firstLinkIsThis;
    }
    if (!keep || (filter >= 0 && link.Soort != filter)) continue;
    target.Add(MovedEntry(textSource_.get(), child.record, link, ChildTypeTag(link.Soort)));
  }
  byBirth.clear();
  common.clear();
  return true;
}

void Sjab::AddParents(const PersoonData& person, USet& target, int filter, uint8_t sex) {
  if (!tree_) return;
  PERSOON_RELATIE parents;
  tree_->Relaties().Relatives(person.Persoon.Number, RelatieType::Ouder, 0, parents);
  for (const PEREL& parent : parents) {
    if (parent.Persoon.Sex != sex) continue;
    if (filter >= 0 && parent.Relatie.Soort != filter) continue;
    target.Add(EntryOfLink(*this, parent, ChildTypeTag(parent.Relatie.Soort)));
  }
}

void Sjab::AddPartners(const PersoonData& person, USet& target, int filter) {
  if (!tree_) return;
  // Kept between calls: its entries are large, and a report asks for every person's partners.
  PERSOON_RELATIE& partners = relationLists_.partners;
  const bool keepOrder = KeepsOrder(person, PersoonFlag::PartnersOrdered);
  tree_->Relaties().Relatives(person.Persoon.Number, RelatieType::Partner, keepOrder ? 1 : 0, partners);
  for (PEREL& partner : partners) {
    const int32_t form = static_cast<int32_t>(partner.RelationType);
    if (filter >= 0 && form != filter) continue;
    PersoonData entry = MovedEntry(textSource_.get(), partner.Persoon, partner.Relatie, RelationTypeTag(form));
    // The start date only when it is the relation's own event.
    entry.RelationStart = partner.EventCode == 0 ? partner.RelationDate : 0;
    personentry::EndDate(entry) = partner.EndDate;
    target.Add(std::move(entry));
  }
}

void Sjab::AddWitnessLinks(const PersoonData& person, USet& target, uint32_t filter) {
  if (!tree_) return;
  PERSOON_RELATIE links;
  tree_->Relaties().GetGetuigeKoppelingen(person.Persoon.Number, links);
  for (const PEREL& link : links) {
    const uint32_t tag = WitnessKindTag(link.Relatie.Type, link.Relatie.Soort);
    if (filter != 0 && tag != filter) continue;
    target.Add(EntryOfLink(*this, link, tag));
  }
}

namespace {

// The privacy decision is taken on the record as stored, never on a masked copy.
bool MayBePublished(Stamboom& tree, uint32_t number) {
  PERSOON_REC* stored = tree.Personen().FindPersoonInLijst(number);
  if (!stored) return false;
  PERSOON_REC copy = *stored;
  return tree.Publicatie().IsPubliceerbaar(copy, false);
}

}  // namespace

void Sjab::AddRelationWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int filter,
                                const environment& env) {
  if (!tree_ || !env.owner || !env.hasRelation) return;
  const uint32_t relationId = env.relation.HuwelijkId;
  PERSOON_RELATIE partners;
  const bool keepOrder = KeepsOrder(person, PersoonFlag::PartnersOrdered);
  tree_->Relaties().Relatives(person.Persoon.Number, RelatieType::Partner, keepOrder ? 1 : 0, partners);
  for (const PEREL& partner : partners) {
    if (partner.Relatie.HuwelijkId != relationId) continue;
    HUWELIJK record;
    if (!ReadRelation(&partner.Relatie, record)) continue;
    PERSOON_RELATIE witnesses;
    // The witnesses are linked to the relation record's first partner.
    tree_->Relaties().RelativesInRelation(record.Partner1, linkKind, relationId, witnesses);
    for (const PEREL& witness : witnesses) {
      if (filter >= 0 && witness.Relatie.Soort != filter) continue;
      if (!MayBePublished(*tree_, witness.Persoon.Number)) continue;
      target.Add(EntryOfLink(*this, witness, WeddingKindTag(witness.Relatie.Soort)));
    }
  }
}

void Sjab::AddEventWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int32_t subKind) {
  if (!tree_) return;
  PERSOON_RELATIE witnesses;
  tree_->Relaties().Relatives(person.Persoon.Number, linkKind, 0, witnesses);
  for (const PEREL& witness : witnesses) {
    if (witness.Relatie.Soort != subKind) continue;
    if (!MayBePublished(*tree_, witness.Persoon.Number)) continue;
    target.Add(EntryOfLink(*this, witness, RelationTypeTag(static_cast<int32_t>(witness.RelationType))));
  }
}

Memo* Sjab::FirstPhoto(MemoList& media, const PersoonData& person) {
  media.LoadForPersoon(person.Persoon.Number, 0, true);
  return media.Head() ? media.Head()->item : nullptr;
}

Memo* Sjab::FirstMaterialItem(MemoList& media, const PersoonData& person) {
  media.LoadAllMaterialForPersoon(person.Persoon.Number);
  return media.Head() ? media.Head()->item : nullptr;
}

bool Sjab::ReadRelation(const RELATIE_IDX* link, HUWELIJK& out) {
  if (!tree_ || !link || link->HuwelijkId == 0) return false;
  HUWELIJK stored;
  if (!tree_->Relaties().ReadRelationRecord(link->HuwelijkId, stored)) return false;
  tree_->Publicatie().GetHuwelijk(link->HuwelijkId, link->Persoon, link->Verwant, out, true);
  return true;
}

BSet* Sjab::SetOfType(const environment& env, const UnicodeString& name, uint32_t type) {
  if (!env.sets) return nullptr;
  BSet* set = env.sets->GetSet(name);
  if (!set) return nullptr;
  if (set->GetType() == type) return set;
  if (set->Count() != 0) return nullptr;
  const bool insertionMode = set->InsertionMode();
  RemoveSet(*env.sets, name);
  switch (type) {
    case BSet::TypeUSet: env.sets->AddUSet(name, insertionMode); break;
    case BSet::TypeSSet: env.sets->AddSSet(name, insertionMode); break;
    case BSet::TypeESet: env.sets->AddESet(name, insertionMode); break;
    default: return nullptr;
  }
  return env.sets->GetSet(name);
}

// --- iteration -----------------------------------------------------------------------------------------

namespace {

// Elements of a walk from which it reads ahead.
constexpr uint32_t kReadAheadFrom = 256;

}  // namespace

void Sjab::IterateSet(extendedFile& in, extendedFile& out, const environment& env, USet& set, PersoonData* parent,
                      bool noNumbering, bool filePerElement, int index, bool inPlace) {
  const OrvMark start = in.GetMark();
  if (set.Count() == 0) {
    environment check;
    check.mode = environment::Skip;
    ExecuteBlock(in, out, check, false);
    in.SkipLineEnd();
    return;
  }
  set.Sort();
  // A snapshot of the set's order: the records stay where they are, and a body that removes
  // elements of the set makes the snapshot keep copies first (DetachSnapshots).
  Snapshot snapshot(*this, set);
  uint32_t changes = set.Changes();
  const uint32_t savedStart = parent ? parent->RelationStart : 0;
  const uint32_t count = static_cast<uint32_t>(snapshot.order.size());
  const uint32_t first = index == kAllElements ? 0 : static_cast<uint32_t>(std::max(index, 1) - 1);
  const uint32_t last = index == kAllElements ? count : std::min(first + 1, count);
  PersoonData copy;
  // Reads ahead only pay in a long walk whose body reads the elements' links.
  bool readAhead = false;
  for (uint32_t i = first; i < last; ++i) {
    in.GotoMark(start);
    if (readAhead) ReadAhead(snapshot, i, last);
    // A pass may change its element (numbering, relation start): a named set keeps its records
    // as they are, so the pass works on a copy.
    const auto* record = static_cast<const PersoonData*>(snapshot.order[i]);
    if (!inPlace) copy = *record;
    PersoonData& element = inPlace ? *const_cast<PersoonData*>(record) : copy;
    environment pass;
    pass.owner = parent;
    pass.swapPerson = parent;
    if (i == count - 1) pass.flags |= 1u;
    if (i == 0) pass.flags |= 2u;
    pass.number = i + 1;
    pass.sets = env.sets;
    pass.dialog = env.dialog;
    pass.amount = count;
    pass.typeCode = personentry::KindTag(element);
    if (element.Relatie.Verwant != 0 && element.Relatie.Type == RelatieType::Partner) {
      pass.relation = element.Relatie;
      pass.hasRelation = true;
      pass.quality = element.Relatie.Betrouwbaarheid;
    }
    if (parent) parent->RelationStart = element.RelationStart;
    if (!noNumbering && !filePerElement) numbering_.TakeInto(element);
    const uint64_t lookups = LinkLookupsOnThread();
    RunElement(in, out, pass, element, filePerElement, set);
    readAhead = last - first >= kReadAheadFrom && LinkLookupsOnThread() != lookups;
    if (breakFlag_ || index != kAllElements) {
      breakFlag_ = stopped_;
      break;
    }
    // A body that deleted the set detached the snapshot first: the walk goes on over the snapshot's
    // copies and never touches the set again.
    if (snapshot.setDeleted) continue;
    // Only a change of the set's records or keys by the body re-sorts it and changes the order the
    // walk goes on in. A lookup that left the set in identity order (the report set's numbering is
    // looked up for every element of every walk) is no change: sorting back after each element
    // made a walk over the report set quadratic.
    if (set.Changes() != changes) {
      set.Sort();
      snapshot.Refresh();
      changes = set.Changes();
    }
  }
  if (parent) parent->RelationStart = savedStart;
}

void Sjab::RunElement(extendedFile& in, extendedFile& out, environment& env, PersoonData& element,
                      bool filePerElement, const USet& iterated) {
  env.person = &element;
  if (!filePerElement || !env.sets) {
    ExecuteBlock(in, out, env, false);
    return;
  }
  // One page per person: the run's sets start afresh, with the persons of the report as "Orvelin".
  ClearSets(*env.sets);
  env.sets->AddUSet(u"Orvelin", false);
  auto* report = static_cast<USet*>(env.sets->GetSet(u"Orvelin"));
  *report = iterated;
  SetReportSet(report);
  UnicodeString name = EvaluateFileName(outName_, env);
  if (ExtractFileExt(name).IsEmpty() && !outType_.IsEmpty()) name += u"." + outType_;
  WriteOutputFile(WritingFolder() + name, in, [&](extendedFile& sink) { ExecuteBlock(in, sink, env, false); });
  SetReportSet(nullptr);
}
