// The numbers of the families gathered while the persons are written, shared by the FAMS and FAMC
// lines and the FAM records, and the numbers of the records that kept lines point to.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomFamilyWriter.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

GedcomFamily& GedcomFamilyMap::operator[](uint32_t number) {
  const auto [position, added] = positions_.try_emplace(number);
  if (added) {
    *position = static_cast<uint32_t>(families_.size());
    families_.push_back({});
    families_.back().Id = number;
  }
  return families_[*position];
}

void GedcomFamilyMap::clear() {
  positions_.clear();
  families_.clear();
}

std::vector<GedcomFamily> GedcomFamilyMap::TakeInOrder() {
  std::vector<GedcomFamily> ordered = std::move(families_);
  clear();
  std::sort(ordered.begin(), ordered.end(), [](const GedcomFamily& a, const GedcomFamily& b) { return a.Id < b.Id; });
  return ordered;
}

GedcomFamily& GedcomFamilyWriter::FamilyOf(uint32_t key) { return x_.Families[key]; }

uint32_t GedcomFamilyWriter::FamilyKey(const RELATIE_IDX& link) {
  const bool parentOrChild = link.Type == RelatieType::Kind || link.Type == RelatieType::Ouder;
  if (parentOrChild && link.Soort != RelatieSoort::Biologisch) {
    if (const uint32_t couple = AdoptiveCouple(link)) return couple;
  }
  if (link.HuwelijkId != 0) return link.HuwelijkId;
  // Links without a relation must not all meet in one family: a couple keeps one of its own, and
  // each parent one for the children linked to it that way.
  switch (link.Type) {
    case RelatieType::Partner:
      return UnnumberedFamily(std::min(link.Persoon, link.Verwant), std::max(link.Persoon, link.Verwant));
    case RelatieType::Kind: return UnnumberedFamily(link.Persoon, 0);
    case RelatieType::Ouder: return UnnumberedFamily(link.Verwant, 0);
    default: return 0;
  }
}

uint32_t GedcomFamilyWriter::AdoptiveCouple(const RELATIE_IDX& link) {
  const bool fromParent = link.Type == RelatieType::Kind;
  const uint32_t parent = fromParent ? link.Persoon : link.Verwant;
  const uint32_t child = fromParent ? link.Verwant : link.Persoon;
  const std::vector<RELATIE_IDX> others = x_.Tree->Relaties().LinksOfPerson(
      child, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder && l.Verwant != parent; });
  for (const RELATIE_IDX& other : others) {
    const std::vector<RELATIE_IDX> couple = x_.Tree->Relaties().LinksOfPerson(
        parent, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.Verwant == other.Verwant; });
    if (couple.empty()) continue;
    if (other.Soort == link.Soort) return FamilyKey(couple.front());
    // A link of another kind to the partner counts when it lies in the couple's family and the
    // parent has none there: the child is the couple's, of each parent in its own way (a stepchild
    // of the mother's husband), not a child of that couple taken in by one of them again.
    const uint32_t family = couple.front().HuwelijkId;
    if (family == 0 || other.HuwelijkId != family) continue;
    const bool ownLinkThere =
        !x_.Tree->Relaties()
             .LinksOfPerson(child,
                            [&](const RELATIE_IDX& l) {
                              return l.Type == RelatieType::Ouder && l.Verwant == parent && l.HuwelijkId == family;
                            })
             .empty();
    if (!ownLinkThere) return FamilyKey(couple.front());
  }
  return 0;
}

uint32_t GedcomFamilyWriter::UnnumberedFamily(uint32_t first, uint32_t second) {
  auto [found, added] = unnumberedFamilies_.try_emplace({first, second}, 0);
  if (!added) return found->second;
  if (usedRelationIds_.empty()) {
    // Read through the indexes' const side: the round readers read them meanwhile.
    const IndexFile<RELATIE_IDX>& links = x_.Tree->Relaties().Links();
    const IndexFile<HUWELIJK_IDX>& relations = x_.Tree->Relaties().RelationIndex();
    usedRelationIds_.insert(0);
    for (uint32_t i = 0; i < links.Count(); ++i) usedRelationIds_.insert(links[i]->HuwelijkId);
    for (uint32_t i = 0; i < relations.Count(); ++i) usedRelationIds_.insert(relations[i]->HuwelijkId);
  }
  do {
    ++lastUnnumberedFamily_;
  } while (usedRelationIds_.count(lastUnnumberedFamily_) != 0);
  usedRelationIds_.insert(lastUnnumberedFamily_);
  unnumberedKeys_.insert(lastUnnumberedFamily_);
  found->second = lastUnnumberedFamily_;
  return found->second;
}

void GedcomFamilyWriter::NumberFamilies() {
  // A written person's partner or child link to an exported person makes a family (see
  // AddPartnerFamilies and AddChildFamilies), and so does a link between two children of a family
  // without parents (GedcomPersonWriter::AddParentFamilies); the persons are decided by now.
  if (!x_.decided_) x_.DecideExported();
  std::vector<uint32_t> related;
  std::vector<uint32_t> unrelated;  // in the order of the index, which the tree alone decides
  for (uint32_t i = 0; i < x_.Tree->Relaties().Links().Count(); ++i) {
    const RELATIE_IDX link = *x_.Tree->Relaties().Links()[i];
    if (link.Verwant == 0 || !x_.exported_.Contains(link.Verwant)) continue;
    if (link.Type == RelatieType::Gezin) {
      // The children of a family without parents: only persons written whole are its children.
      if (link.HuwelijkId != 0 && x_.exported_.Contains(link.Persoon)) related.push_back(link.HuwelijkId);
      continue;
    }
    if (link.Type != RelatieType::Partner && link.Type != RelatieType::Kind) continue;
    if (!x_.exported_.Contains(link.Persoon) && !x_.reduced_.Contains(link.Persoon)) continue;
    const uint32_t key = FamilyKey(link);
    (unnumberedKeys_.count(key) != 0 ? unrelated : related).push_back(key);
  }
  std::sort(related.begin(), related.end());
  related.erase(std::unique(related.begin(), related.end()), related.end());
  familyXrefs_.clear();
  familyXrefs_.reserve(related.size());
  uint32_t last = 0;
  for (const uint32_t key : related) familyXrefs_.emplace(key, ++last);
  for (const uint32_t key : unrelated) {
    if (familyXrefs_.emplace(key, last + 1)) ++last;
  }
}

uint32_t GedcomFamilyWriter::FamilyXref(uint32_t key) {
  // A family the numbering did not foresee (a caller that writes records one by one) follows the others.
  const auto [xref, added] = familyXrefs_.try_emplace(key);
  if (added) *xref = static_cast<uint32_t>(familyXrefs_.size());
  return *xref;
}

std::vector<uint32_t> GedcomFamilyWriter::InXrefOrder(const std::vector<GedcomFamily>& families) {
  // Each family's number looked up once, not at every comparison. A family without one yet gets
  // it in the order the comparisons ask, so then the numbers are asked as the sort goes.
  std::vector<std::pair<uint32_t, uint32_t>> keyed;  // number, position
  keyed.reserve(families.size());
  bool numbered = true;
  for (uint32_t i = 0; i < families.size() && numbered; ++i) {
    const uint32_t* xref = familyXrefs_.find(families[i].Id);
    numbered = xref != nullptr;
    if (numbered) keyed.emplace_back(*xref, i);
  }
  std::vector<uint32_t> order;
  order.reserve(families.size());
  if (numbered) {
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : keyed) order.push_back(entry.second);
  } else {
    for (uint32_t i = 0; i < families.size(); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return FamilyXref(families[a].Id) < FamilyXref(families[b].Id); });
  }
  return order;
}

uint32_t GedcomFamilyWriter::KeptPointerXref(bool family, uint32_t number) {
  if (!family) return x_.IsExported(number) || x_.reduced_.Contains(number) ? Stamboom::GetExportNummer(number) : 0;
  const uint32_t* xref = familyXrefs_.find(number);
  return xref != nullptr ? *xref : 0;
}

void GedcomFamilyWriter::ClearNumbers() {
  unnumberedFamilies_.clear();
  unnumberedKeys_.clear();
  usedRelationIds_.clear();
  lastUnnumberedFamily_ = 0;
  familyXrefs_.clear();
}
