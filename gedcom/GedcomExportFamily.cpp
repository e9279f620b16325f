// FAM records: the families gathered while the persons are written, and one record per family
// with the couple's events read from its relation record.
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

// ---- Gathering ----------------------------------------------------------------------------------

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
  Tree->Relaties().GetListedKoppelingen(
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

void GedcomExport::AddPartnerFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& partners) {
  const bool female = person.Sex == Geslacht::Vrouw;
  for (const RELATIE_IDX& link : partners) {
    const uint32_t key = FamilyKey(link);
    Family& family = FamilyOf(key);
    // Two partners of one side fill both slots, in the order in which they are written.
    uint32_t& own = female ? family.Wife : family.Husband;
    uint32_t& other = female ? family.Husband : family.Wife;
    (own == 0 ? own : other) = person.Number;
    family.Quay = link.Betrouwbaarheid;
    familyLines_.push_back({key, true});
  }
}

void GedcomExport::AddChildFamilies(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& children) {
  const bool female = person.Sex == Geslacht::Vrouw;
  for (const RELATIE_IDX& link : children) {
    const uint32_t key = FamilyKey(link);
    Family& family = FamilyOf(key);
    uint32_t& slot = female ? family.Wife : family.Husband;
    if (slot == 0) {
      slot = person.Number;
      familyLines_.push_back({key, true});
    }
    const uint32_t quay = link.Betrouwbaarheid;
    auto child = std::find_if(family.Children.begin(), family.Children.end(),
                              [&](const Child& c) { return c.Person == link.Verwant; });
    if (child == family.Children.end()) {
      family.Children.push_back({link.Verwant, female ? 0 : quay, female ? quay : 0});
    } else {
      (female ? child->QuayWife : child->QuayHusband) = quay;
    }
  }
}

void GedcomExport::AddParentFamilies(const std::vector<RELATIE_IDX>& parents,
                                     const std::vector<RELATIE_IDX>& families) {
  // A person has a few child lines at most: the lines themselves tell which families have one.
  const size_t first = familyLines_.size();
  const auto added = [&](uint32_t key) {
    return std::any_of(familyLines_.begin() + static_cast<std::ptrdiff_t>(first), familyLines_.end(),
                       [key](const FamilyLine& line) { return line.Key == key; });
  };
  // Nearly every child is a child by birth, whose parents' sexes are not asked.
  const bool kinds = std::any_of(parents.begin(), parents.end(),
                                 [](const RELATIE_IDX& link) { return link.Soort != RelatieSoort::Biologisch; });
  for (const RELATIE_IDX& link : parents) {
    const uint32_t key = FamilyKey(link);
    if (!added(key)) familyLines_.push_back({key, false});
    if (!kinds) continue;
    FamilyLine& line = *std::find_if(familyLines_.begin() + static_cast<std::ptrdiff_t>(first), familyLines_.end(),
                                     [key](const FamilyLine& l) { return l.Key == key; });
    const bool mother = Tree->Personen().GetPersoonRec(link.Verwant).Sex == Geslacht::Vrouw;
    (mother ? line.MotherKind : line.FatherKind) = link.Soort;
    line.Parents |= mother ? 2 : 1;
  }
  // A family without parents: the person is one of its children, as the others linked to it.
  for (const RELATIE_IDX& link : families) {
    if (link.HuwelijkId == 0 || added(link.HuwelijkId)) continue;
    FamilyOf(link.HuwelijkId).Children.push_back({link.Persoon, 0, 0});
    familyLines_.push_back({link.HuwelijkId, false});
  }
}

void GedcomExport::WriteChildLinkKinds(const FamilyLine& line) {
  static const char16_t* const kPedigree[] = {nullptr, u"2 PEDI adopted", u"2 PEDI foster", u"2 PEDI step",
                                              u"2 PEDI legal"};
  // The words that other programs read under _FREL and _MREL, by kind.
  static const char16_t* const kRelation[] = {u"Natural", u"Adopted", u"Foster", u"Step", u"Legal"};
  const auto known = [](int32_t kind) { return kind >= RelatieSoort::Biologisch && kind <= RelatieSoort::Wettig; };
  if (line.Parents == 3 && line.FatherKind != line.MotherKind && known(line.FatherKind) && known(line.MotherKind)) {
    // PEDI says one kind for both parents.
    WriteParts(2, {u"2 _FREL ", kRelation[line.FatherKind]});
    WriteParts(2, {u"2 _MREL ", kRelation[line.MotherKind]});
    return;
  }
  const int32_t kind = line.FatherKind != RelatieSoort::Biologisch ? line.FatherKind : line.MotherKind;
  if (kind >= RelatieSoort::Adoptie && kind <= RelatieSoort::Wettig) WriteLine(2, kPedigree[kind]);
}

void GedcomExport::WriteFamilyLines() {
  for (const FamilyLine& line : familyLines_) {
    WritePointer(1, line.Partner ? u"1 FAMS @F" : u"1 FAMC @F", FamilyXref(line.Key));
    if (!line.Partner) WriteChildLinkKinds(line);
    persons_.WriteLinkNoteItems(line.Partner, line.Key);
  }
}

// ---- The FAM pass -------------------------------------------------------------------------------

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

void GedcomExport::WriteFamilies() {
  const std::vector<Family> families = Families.TakeInOrder();
  for (const uint32_t position : InXrefOrder(families)) {
    const Family& family = families[position];
    if (family.Husband == 0 && family.Wife == 0 && !family.Children.empty()) {
      WriteParts(0, {u"0 @F", Digits(FamilyXref(family.Id)).view(), u"@ FAM"});
    } else if (!WriteFamily(family.Husband, family.Wife, family.Id, family.Quay)) {
      continue;
    }
    for (const Child& child : family.Children) {
      WritePointer(1, u"1 CHIL @I", Stamboom::GetExportNummer(child.Person));
      if (!Settings.ExportNonStandardTags) continue;
      if (child.QuayHusband != 0) WriteParts(2, {u"2 _QUAYHUSB ", Digits(child.QuayHusband).view()});
      if (child.QuayWife != 0) WriteParts(2, {u"2 _QUAYWIFE ", Digits(child.QuayWife).view()});
    }
    FlushBlock();
  }
  familyBlocks_.clear();
}

bool GedcomExport::WriteFamily(uint32_t husband, uint32_t wife, uint32_t familyNumber, uint32_t quay) {
  if (husband == 0 && wife == 0) return false;
  WriteParts(0, {u"0 @F", Digits(FamilyXref(familyNumber)).view(), u"@ FAM"});
  if (husband != 0) WritePointer(1, u"1 HUSB @I", Stamboom::GetExportNummer(husband));
  if (wife != 0) WritePointer(1, u"1 WIFE @I", Stamboom::GetExportNummer(wife));
  if (Settings.ExportNonStandardTags && quay != 0) WriteParts(2, {u"2 _QUAY ", Digits(quay).view()});
  if (husband == 0 || wife == 0) {
    WriteFamilyBlock(familyNumber);
    return true;
  }
  // The partners' privacy as the export decided it: most partners are written whole.
  HUWELIJK relation;
  Tree->Publicatie().GetHuwelijkGefilterd(
      familyNumber, [this](uint32_t partner) { return IsExported(partner); }, relation);
  if (relation.RelationId == 0) return true;

  const bool banns = HasOndertrouw(relation);
  const bool church = HasKerkelijkHuwelijk(relation);
  const bool divorce = HasScheiding(relation);
  // Banns read from MARB are written as MARB; the line that says so is not written on its own.
  const std::u16string_view marbLine = GedcomLabels::kBannsAsMarb.substr(GedcomLabels::kFamilyLine.size());
  const bool marb = banns && HasFamilyLines(relation.Note, marbLine);
  if (banns) {
    WriteLine(1, marb ? u"1 MARB" : u"1 MARL");
    if (!dates_.WriteKeptDate(2, relation.Note, u"MARB", relation.BannsDate)) dates_.WriteDate(2, relation.BannsDate);
    WritePlace(relation.BannsPlace, relation.Note, GedcomTags::PlaceMap::kBanns);
    WriteSourceCitation(relation.BannsSource);
  }
  // The civil MARR carries the relation's form: a form other than marriage is written also when
  // only banns, a church marriage or a divorce hold data. A relation of no known form (a family
  // read without a marriage) claims no marriage.
  bool marriage = false;
  if (WritesMarriage(relation)) {
    static const char16_t* const kForms[] = {u"2 TYPE civil", u"2 TYPE registered", u"2 TYPE partners",
                                             u"2 TYPE unknown", u"2 TYPE none", u"2 TYPE not given"};
    WriteLine(1, u"1 MARR");
    // A marriage read with a description of its own gives that back in place of its form.
    const UnicodeString described = MarriageDescription(relation);
    if (!described.IsEmpty()) {
      WriteLine(2, u"2 TYPE " + described, true);
    } else {
      WriteLine(2, relation.RelationType < 6 ? kForms[relation.RelationType] : kForms[0]);
    }
    if (!dates_.WriteKeptDate(2, relation.Note, u"MARR", relation.StartDate)) dates_.WriteDate(2, relation.StartDate);
    WritePlace(relation.StartPlace, relation.Note, GedcomTags::PlaceMap::kMarriage);
    WriteSourceCitation(relation.StartSource);
    marriage = true;
  }
  if (Settings.ExportNoteRelation && relation.Note != 0 && Tree->Personen().GetPersoonRec(husband).Number != 0) {
    // Without a marriage the note is the family's own.
    WriteRelationNote(marriage ? 2 : 1, relation);
  }
  if (church) {
    WriteLine(1, u"1 MARR");
    WriteLine(2, u"2 TYPE religious");
    if (!dates_.WriteKeptDate(2, relation.Note, u"MARR ORDI", relation.ChurchDate)) dates_.WriteDate(2, relation.ChurchDate);
    WritePlace(relation.ChurchPlace, relation.Note, GedcomTags::PlaceMap::kChurch);
    WriteSourceCitation(relation.ChurchSource);
  }
  if (divorce) {
    // A divorce whose date is not known is said by its tag alone: "Y" when nothing follows.
    const bool dated = relation.DivorceDate != Gedcom::kUnknownDate;
    const unsigned kind = relation.GetDivorceKind();
    const UnicodeString cause = FilteredText(orvfRedenScheiding, relation.DivorceReason);
    const bool bare = !dated && kind == ScheidingSoort::Geen && cause.IsEmpty() &&
                      FilteredText(orvfPlaats, relation.DivorcePlace).IsEmpty() &&
                      FilteredText(orvfBronTekst, relation.DivorceSource).IsEmpty();
    WriteLine(1, bare ? u"1 DIV Y" : u"1 DIV");
    if (dated && !dates_.WriteKeptDate(2, relation.Note, u"DIV", relation.DivorceDate)) dates_.WriteDate(2, relation.DivorceDate);
    if (kind == ScheidingSoort::Uitgesproken) WriteLine(2, u"2 TYPE uitgesproken");
    if (kind == ScheidingSoort::Geregistreerd) WriteLine(2, u"2 TYPE geregistreerd");
    WritePlace(relation.DivorcePlace, relation.Note, GedcomTags::PlaceMap::kDivorce);
    if (!cause.IsEmpty()) {
      WriteTextLine(2, u"CAUS ", cause.view());
      WriteAsTag(3, u"_CAUS", relation.DivorceReason, orvfRedenScheiding);
    }
    WriteSourceCitation(relation.DivorceSource);
  }
  WriteFamilyLines(relation.Note, marb);
  WriteFamilyBlock(familyNumber);
  return true;
}

bool GedcomExport::IsFamilyLine(std::u16string_view line) { return line.starts_with(GedcomLabels::kFamilyLine); }

bool GedcomExport::HasFamilyLines(uint32_t note, std::u16string_view start) {
  if (note == 0) return false;
  const UnicodeString text = NoteText(note);
  const std::u16string_view all = text.view();
  const std::u16string line = std::u16string(GedcomLabels::kFamilyLine) + std::u16string(start);
  return all.starts_with(line) || all.find(u"\r\n" + line) != std::u16string_view::npos;
}

void GedcomExport::WriteFamilyLines(uint32_t note, bool marbWritten) {
  if (!HasFamilyLines(note)) return;
  // The line that named the banns MARB went out as their tag.
  bool marb = marbWritten;
  WriteKeptLines(NoteText(note).view(), GedcomLabels::kFamilyLine, [&marb](int level, std::u16string_view tag) {
    if (!marb || level != 1 || tag != u"MARB") return true;
    marb = false;
    return false;
  });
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
    if (line.Tag == u"SOUR" && !line.Value.empty()) {
      // A source by its record's text: the value and its CONT lines, as its pointer again.
      UnicodeString source(line.Value);
      while (i + 1 < lines.size() && lines[i + 1].Level == line.Level + 1 && lines[i + 1].Tag == u"CONT") {
        source += u"\r\n";
        source += UnicodeString(lines[++i].Value);
      }
      if (!Settings.ExportSource) {
        skipBelow = line.Level;
        continue;
      }
      WriteCitationText(line.Level, source);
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

void GedcomExport::WriteFamilyBlock(uint32_t key) {
  const auto block = familyBlocks_.find(key);
  if (block == familyBlocks_.end()) return;
  UnicodeString text;
  for (const UnicodeString& line : block->second) {
    if (!text.IsEmpty()) text += u"\r\n";
    text += line;
  }
  // The record line of a family that holds nothing else is not written again; the family's own
  // note follows the setting for relation notes.
  WriteKeptLines(text.view(), std::u16string_view(), [this](int level, std::u16string_view tag) {
    return level != 0 && (level != 1 || tag != u"NOTE" || Settings.ExportNoteRelation);
  });
}

// ---- Presence of the couple's events --------------------------------------------------------------

// Banns and a church marriage belong to a marriage, or to a relation whose form is not known.
bool GedcomExport::HasOndertrouw(const HUWELIJK& relation) {
  if (relation.RelationType != HuwelijkType::Huwelijk && relation.RelationType != HuwelijkType::Onbekend) return false;
  return relation.BannsDate != 0 || !FilteredText(orvfPlaats, relation.BannsPlace).IsEmpty() ||
         !FilteredText(orvfBronTekst, relation.BannsSource).IsEmpty();
}

bool GedcomExport::HasHuwelijk(const HUWELIJK& relation) {
  return relation.StartDate != 0 || !FilteredText(orvfPlaats, relation.StartPlace).IsEmpty() ||
         !FilteredText(orvfBronTekst, relation.StartSource).IsEmpty();
}

bool GedcomExport::WritesMarriage(const HUWELIJK& relation) {
  if (HasHuwelijk(relation)) return true;
  if (relation.RelationType == HuwelijkType::Onbekend) return false;
  // Another form is said only by the MARR's TYPE; a marriage's banns, church marriage or divorce
  // do not make a civil marriage of it.
  if (relation.RelationType != HuwelijkType::Huwelijk) return true;
  return !HasOndertrouw(relation) && !HasKerkelijkHuwelijk(relation) && !HasScheiding(relation) &&
         !HasFamilyLines(relation.Note, u"1 DIV");
}

bool GedcomExport::HasKerkelijkHuwelijk(const HUWELIJK& relation) {
  if (relation.RelationType != HuwelijkType::Huwelijk && relation.RelationType != HuwelijkType::Onbekend) return false;
  return relation.ChurchDate != 0 || !FilteredText(orvfPlaats, relation.ChurchPlace).IsEmpty() ||
         !FilteredText(orvfBronTekst, relation.ChurchSource).IsEmpty();
}

bool GedcomExport::HasScheiding(const HUWELIJK& relation) {
  return relation.GetDivorceKind() != ScheidingSoort::Geen || relation.DivorceDate != 0 ||
         !FilteredText(orvfBronTekst, relation.DivorceSource).IsEmpty() ||
         !FilteredText(orvfPlaats, relation.DivorcePlace).IsEmpty() ||
         !FilteredText(orvfRedenScheiding, relation.DivorceReason).IsEmpty();
}
bool GedcomExport::WrittenAsTags(const HUWELIJK& relation, std::u16string_view line) {
  using namespace GedcomTags::PlaceMap;
  const auto placeOf = [&](std::u16string_view label, bool written, uint32_t place) {
    return written && IsLine(line, label) && !FilteredText(orvfPlaats, place).IsEmpty();
  };
  const auto dateOf = [&](std::u16string_view tags, bool written, uint32_t date) {
    return written && dates_.HoldsKeptDate(line, tags, date);
  };
  if (WritesMarriage(relation) && GedcomLabels::IsKeptLifeType(line, u"MARR") && !MarriageDescription(relation).IsEmpty()) {
    return true;
  }
  if (dateOf(u"MARB", HasOndertrouw(relation), relation.BannsDate) ||
      dateOf(u"MARR", WritesMarriage(relation), relation.StartDate) ||
      dateOf(u"MARR ORDI", HasKerkelijkHuwelijk(relation), relation.ChurchDate) ||
      dateOf(u"DIV", HasScheiding(relation), relation.DivorceDate)) {
    return true;
  }
  return placeOf(kBanns, HasOndertrouw(relation), relation.BannsPlace) ||
         placeOf(kMarriage, WritesMarriage(relation), relation.StartPlace) ||
         placeOf(kChurch, HasKerkelijkHuwelijk(relation), relation.ChurchPlace) ||
         placeOf(kDivorce, HasScheiding(relation), relation.DivorcePlace);
}

UnicodeString GedcomExport::MarriageDescription(const HUWELIJK& relation) {
  // Only a marriage of the plain form was read with a description: another form has its own TYPE.
  if (relation.RelationType != HuwelijkType::Huwelijk || relation.Note == 0) return UnicodeString();
  return UnicodeString(GedcomLabels::KeptLifeType(NoteText(relation.Note).view(), u"MARR"));
}

void GedcomExport::WriteRelationNote(int level, const HUWELIJK& relation) {
  const uint32_t note = relation.Note;
  GedcomPersonWriter::FactNote lines;
  lines.Lines = GedcomLabels::FactLines(NoteText(note));
  // Only the objects and the coordinates are the family's own lines; the rest stays the note's text.
  for (GedcomLabels::Line& line : lines.Lines) {
    if (line.Kind != GedcomLabels::Field::Media) line.Kind = GedcomLabels::Field::None;
    line.Taken = WrittenAsTags(relation, line.Text.view()) || IsFamilyLine(line.Text.view());
  }
  persons_.WriteNoteLines(level, note, lines);
  bool media = false;
  for (const GedcomLabels::Line& line : lines.Lines) {
    if (line.Kind == GedcomLabels::Field::Media) WriteMediaLine(1, line.Tag, line.Value, media);
  }
}
