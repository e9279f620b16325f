// Who is exported, and the families gathered while the persons are written: their numbers in the
// file, shared by the FAMS and FAMC lines and the FAM records; and the lines the reader kept as tags.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kTags;

void GedcomExport::DecideExported() {
  const uint32_t count = Tree->Personen().List().CountView();
  std::vector<std::pair<uint32_t, uint32_t>> listed;  // (number, position)
  std::vector<uint32_t> exported;
  std::vector<uint32_t> reduced;
  listed.reserve(count);
  exported.reserve(count);
  listedNumbers_.clear();
  listedNumbers_.reserve(count);
  for (uint32_t position = 0; position < count; ++position) {
    const PERSOON_REC* record = Tree->Personen().List().GetViewItem(position);
    // Decided on a copy of the stored record, never on a masked one.
    PERSOON_REC copy = *record;
    if (Tree->Publicatie().IsPubliceerbaar(copy, false)) {
      exported.push_back(copy.Number);
    } else if (PERSOON_REC shown = *record; Tree->Publicatie().IsPubliceerbaar(shown, true)) {
      reduced.push_back(record->Number);
    }
    listed.emplace_back(record->Number, position);
    listedNumbers_.push_back(record->Number);
  }
  exported_.Assign(std::move(exported));
  reduced_.Assign(std::move(reduced));
  IndexListed(listed);
  decided_ = true;
}

void GedcomExport::ClearExported() {
  exported_.Clear();
  reduced_.Clear();
  unnumberedFamilies_.clear();
  familyBlocks_.clear();
  unnumberedKeys_.clear();
  usedRelationIds_.clear();
  lastUnnumberedFamily_ = 0;
  familyXrefs_.clear();
  listedNumbers_ = {};
  births_ = {};
  deaths_ = {};
  firstLinks_ = {};
}

bool GedcomExport::IsExported(uint32_t person) {
  if (!decided_) DecideExported();
  return exported_.Contains(person);
}

void GedcomExport::ExportedRelatives(const std::vector<RELATIE_IDX>& personLinks, int16_t kind, uint16_t keepOrder,
                                     std::vector<RELATIE_IDX>& links) {
  // Only relatives that are written themselves count, and they are persons of the list. The
  // links alone are asked for: copying every relative's record cost more than the rest of the query.
  Tree->Relaties().RelativeLinksListed(
      personLinks, kind, keepOrder, [this](uint32_t relative) { return relative != 0 && IsExported(relative); },
      links);
}

GedcomExport::Family& GedcomExport::FamilyMap::operator[](uint32_t number) {
  const auto [position, added] = positions_.try_emplace(number);
  if (added) {
    *position = static_cast<uint32_t>(families_.size());
    families_.push_back({});
    families_.back().Id = number;
  }
  return families_[*position];
}

void GedcomExport::FamilyMap::clear() {
  positions_.clear();
  families_.clear();
}

std::vector<GedcomExport::Family> GedcomExport::FamilyMap::TakeInOrder() {
  std::vector<Family> ordered = std::move(families_);
  clear();
  std::sort(ordered.begin(), ordered.end(), [](const Family& a, const Family& b) { return a.Id < b.Id; });
  return ordered;
}

GedcomExport::Family& GedcomExport::FamilyOf(uint32_t key) { return Families[key]; }

uint32_t GedcomExport::FamilyKey(const RELATIE_IDX& link) {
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

uint32_t GedcomExport::AdoptiveCouple(const RELATIE_IDX& link) {
  const bool fromParent = link.Type == RelatieType::Kind;
  const uint32_t parent = fromParent ? link.Persoon : link.Verwant;
  const uint32_t child = fromParent ? link.Verwant : link.Persoon;
  const std::vector<RELATIE_IDX> others = Tree->Relaties().LinksOfPerson(
      child, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder && l.Verwant != parent; });
  for (const RELATIE_IDX& other : others) {
    const std::vector<RELATIE_IDX> couple = Tree->Relaties().LinksOfPerson(
        parent, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.Verwant == other.Verwant; });
    if (couple.empty()) continue;
    if (other.Soort == link.Soort) return FamilyKey(couple.front());
    // A link of another kind to the partner counts when it lies in the couple's family and the
    // parent has none there: the child is the couple's, of each parent in its own way (a stepchild
    // of the mother's husband), not a child of that couple taken in by one of them again.
    const uint32_t family = couple.front().HuwelijkId;
    if (family == 0 || other.HuwelijkId != family) continue;
    const bool ownLinkThere = !Tree->Relaties()
                                   .LinksOfPerson(child, [&](const RELATIE_IDX& l) {
                                     return l.Type == RelatieType::Ouder && l.Verwant == parent && l.HuwelijkId == family;
                                   })
                                   .empty();
    if (!ownLinkThere) return FamilyKey(couple.front());
  }
  return 0;
}

uint32_t GedcomExport::UnnumberedFamily(uint32_t first, uint32_t second) {
  auto [found, added] = unnumberedFamilies_.try_emplace({first, second}, 0);
  if (!added) return found->second;
  if (usedRelationIds_.empty()) {
    // Read through the indexes' const side: the round readers read them meanwhile.
    const IndexFile<RELATIE_IDX>& links = Tree->Relaties().Links();
    const IndexFile<HUWELIJK_IDX>& relations = Tree->Relaties().RelationIndex();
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

void GedcomExport::NumberFamilies() {
  // A written person's partner or child link to an exported person makes a family (see
  // AddPartnerFamilies and AddChildFamilies), and so does a link between two children of a family
  // without parents (WriteParentLinks); the persons are decided by now.
  if (!decided_) DecideExported();
  std::vector<uint32_t> related;
  std::vector<uint32_t> unrelated;  // in the order of the index, which the tree alone decides
  for (uint32_t i = 0; i < Tree->Relaties().Links().Count(); ++i) {
    const RELATIE_IDX link = *Tree->Relaties().Links()[i];
    if (link.Verwant == 0 || !exported_.Contains(link.Verwant)) continue;
    if (link.Type == RelatieType::Gezin) {
      // The children of a family without parents: only persons written whole are its children.
      if (link.HuwelijkId != 0 && exported_.Contains(link.Persoon)) related.push_back(link.HuwelijkId);
      continue;
    }
    if (link.Type != RelatieType::Partner && link.Type != RelatieType::Kind) continue;
    if (!exported_.Contains(link.Persoon) && !reduced_.Contains(link.Persoon)) continue;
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

uint32_t GedcomExport::FamilyXref(uint32_t key) {
  // A family the numbering did not foresee (a caller that writes records one by one) follows the others.
  const auto [xref, added] = familyXrefs_.try_emplace(key);
  if (added) *xref = static_cast<uint32_t>(familyXrefs_.size());
  return *xref;
}

std::vector<uint32_t> GedcomExport::InXrefOrder(const std::vector<Family>& families) {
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

void GedcomExport::WriteKeptLines(std::u16string_view all, std::u16string_view label, const KeptBlocks& which) {
  // Each line: its level, its tag and its value; a line left out takes the lines below it along.
  struct Kept {
    int Level;
    std::u16string_view Tag;
    std::u16string_view Value;
  };
  std::vector<Kept> lines;
  for (size_t start = 0; start <= all.size();) {
    const size_t end = std::min(all.find(u"\r\n", start), all.size());
    std::u16string_view line = all.substr(start, end - start);
    start = end + 2;
    if (!line.starts_with(label)) continue;
    line.remove_prefix(label.size());
    const size_t blank = line.find(u' ');
    if (blank == std::u16string_view::npos || blank == 0 || blank > 2) continue;
    int level = 0;
    for (const char16_t digit : line.substr(0, blank)) level = level * 10 + (digit - u'0');
    line.remove_prefix(blank + 1);
    const size_t tagEnd = std::min(line.find(u' '), line.size());
    lines.push_back({level, line.substr(0, tagEnd), tagEnd < line.size() ? line.substr(tagEnd + 1) : std::u16string_view()});
  }
  int skipBelow = 0;  // a level whose deeper lines are left out; 0 for none
  int block = 0;      // the level of the first line of the block being written; 0 for none
  for (size_t i = 0; i < lines.size(); ++i) {
    const Kept& line = lines[i];
    if (skipBelow != 0 && line.Level > skipBelow) continue;
    skipBelow = 0;
    if (block == 0 || line.Level <= block) {
      block = line.Level;
      if (which && !which(line.Level, line.Tag)) {
        skipBelow = line.Level;
        continue;
      }
    }
    if (line.Tag == kTags<ttSOUR> && !line.Value.empty()) {
      // A source by its record's text: the value and its CONT lines, as its pointer again.
      UnicodeString source(line.Value);
      while (i + 1 < lines.size() && lines[i + 1].Level == line.Level + 1 && lines[i + 1].Tag == kTags<ttCONT>) {
        source += u"\r\n";
        source += UnicodeString(lines[++i].Value);
      }
      if (!Settings.ExportSource) {
        skipBelow = line.Level;
        continue;
      }
      texts_.WriteCitationText(line.Level, source);
      continue;
    }
    const Digits level(static_cast<uint64_t>(line.Level));
    bool family = false;
    uint32_t number = 0;
    if (GedcomLabels::IsTreePointer(line.Value, family, number)) {
      // A pointer to a record this export leaves out is not written, nor what it holds.
      const uint32_t xref = KeptPointerXref(family, number);
      if (xref == 0) {
        skipBelow = line.Level;
        continue;
      }
      const std::u16string opening =
          std::u16string(level.view()) + u' ' + std::u16string(line.Tag) + (family ? u" @F" : u" @I");
      WritePointer(line.Level, opening, xref);
      continue;
    }
    if (line.Value.empty()) {
      WriteParts(line.Level, {level.view(), u" ", line.Tag});
    } else {
      WriteParts(line.Level, {level.view(), u" ", line.Tag, u" ", line.Value}, true);
    }
  }
}

uint32_t GedcomExport::KeptPointerXref(bool family, uint32_t number) {
  if (!family) return IsExported(number) || reduced_.Contains(number) ? Stamboom::GetExportNummer(number) : 0;
  const uint32_t* xref = familyXrefs_.find(number);
  return xref != nullptr ? *xref : 0;
}
