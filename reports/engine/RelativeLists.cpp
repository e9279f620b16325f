// The relative lists of the report tags (children, parents, partners, witnesses), built from the
// open tree into person sets, and the tag codes of the stored kinds of link.
#include <algorithm>
#include <utility>
#include <vector>

#include "model/MemoList.h"
#include "platform/runtime/FilePaths.h"
#include "recordfiles/KeptPositions.h"
#include "reports/engine/Sjab.h"
#include "tree/PersonPrefetch.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

bool KeepsOrder(const PersoonData& person, PersoonFlag flag) { return person.Persoon.GetFlag(flag); }

}  // namespace

// The text pools of an open tree, as the person keys of a set read them.
class TreeTextSource final : public SetTextSource {
 public:
  explicit TreeTextSource(const Stamboom& tree) : tree_(tree) {}
  UnicodeString GetSetText(SetTextPool pool, uint32_t id, bool linked) const override {
    const StamboomTeksten& texts = tree_.Teksten();
    return linked ? texts.LinkedText(PoolOf(pool), id) : texts.Text(PoolOf(pool), id);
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

void RelativeLists::SetTree(Stamboom* tree) {
  tree_ = tree;
  textSource_ = tree ? std::make_unique<TreeTextSource>(*tree) : nullptr;
}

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

PersoonData RelativeLists::MakePersonEntry(const PERSOON_REC& record) const {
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

PersoonData EntryOfLink(const RelativeLists& lists, const PEREL& link, uint32_t kindTag) {
  PersoonData entry = lists.MakePersonEntry(link.Persoon);
  entry.Relatie = link.Relatie;
  personentry::KindTag(entry) = kindTag;
  return entry;
}

}  // namespace

void RelativeLists::AddChildren(const PersoonData& person, const RELATIE_IDX* relation, USet& target, int filter) {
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

bool RelativeLists::AddRelationChildren(uint32_t p, uint32_t q, uint32_t r, USet& target, int filter) {
  // Both partners' links are read once, and only the common children's records: the general
  // lists build every child of both partners. What they give is the same where no child is
  // linked twice to one partner, as the children's order (birth, then number) is total.
  // The lists are kept between calls: a report asks for the children of every relation.
  RelativeLists::Lists& lists = relationLists_;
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
  std::vector<RelativeLists::CommonChild>& common = lists.children;
  common.clear();
  common.reserve(links.size());
  for (const auto& [link, otherLink] : links) {
    PERSOON_REC record = tree_->Personen().GetPersoonRec(link.Verwant);
    // A link whose other person is gone is never a relative.
    if (record.Number == 0) continue;
    const uint32_t birthKey = BirthOrderKey(record);
    common.push_back({link, std::move(record), otherLink, birthKey});
  }
  std::vector<RelativeLists::CommonChild*>& byBirth = lists.byBirth;
  byBirth.clear();
  byBirth.reserve(common.size());
  for (RelativeLists::CommonChild& child : common) byBirth.push_back(&child);
  std::sort(byBirth.begin(), byBirth.end(),
            [](const RelativeLists::CommonChild* a, const RelativeLists::CommonChild* b) {
              return CompareBirthsByKey(a->birthKey, a->record, b->birthKey, b->record) < 0;
            });
  // Whether P's first partner link to Q names this relation decides for children that belong to
  // another relation and are not the biological children of both.
  const auto firstPartnerLink = std::find_if(linksP.begin(), linksP.end(), [q](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Partner && l.Verwant == q;
  });
  const bool firstLinkIsThis = firstPartnerLink != linksP.end() && firstPartnerLink->HuwelijkId == r;
  for (RelativeLists::CommonChild* each : byBirth) {
    RelativeLists::CommonChild& child = *each;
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

void RelativeLists::AddParents(const PersoonData& person, USet& target, int filter, uint8_t sex) {
  if (!tree_) return;
  PERSOON_RELATIE parents;
  tree_->Relaties().Relatives(person.Persoon.Number, RelatieType::Ouder, 0, parents);
  for (const PEREL& parent : parents) {
    if (parent.Persoon.Sex != sex) continue;
    if (filter >= 0 && parent.Relatie.Soort != filter) continue;
    target.Add(EntryOfLink(*this, parent, ChildTypeTag(parent.Relatie.Soort)));
  }
}

void RelativeLists::AddPartners(const PersoonData& person, USet& target, int filter) {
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

void RelativeLists::AddWitnessLinks(const PersoonData& person, USet& target, uint32_t filter) {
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

void RelativeLists::AddRelationWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int filter,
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

void RelativeLists::AddEventWitnesses(const PersoonData& person, USet& target, int16_t linkKind, int32_t subKind) {
  if (!tree_) return;
  PERSOON_RELATIE witnesses;
  tree_->Relaties().Relatives(person.Persoon.Number, linkKind, 0, witnesses);
  for (const PEREL& witness : witnesses) {
    if (witness.Relatie.Soort != subKind) continue;
    if (!MayBePublished(*tree_, witness.Persoon.Number)) continue;
    target.Add(EntryOfLink(*this, witness, RelationTypeTag(static_cast<int32_t>(witness.RelationType))));
  }
}

Memo* RelativeLists::FirstPhoto(MemoList& media, const PersoonData& person) {
  media.LoadForPersoon(person.Persoon.Number, 0, true);
  return media.Head() ? media.Head()->item : nullptr;
}

Memo* RelativeLists::FirstMaterialItem(MemoList& media, const PersoonData& person) {
  media.LoadAllMaterialForPersoon(person.Persoon.Number);
  return media.Head() ? media.Head()->item : nullptr;
}

bool RelativeLists::ReadRelation(const RELATIE_IDX* link, HUWELIJK& out) {
  if (!tree_ || !link || link->HuwelijkId == 0) return false;
  HUWELIJK stored;
  if (!tree_->Relaties().ReadRelationRecord(link->HuwelijkId, stored)) return false;
  tree_->Publicatie().GetHuwelijk(link->HuwelijkId, link->Persoon, link->Verwant, out, true);
  return true;
}
