/*
 * Turns a tree into sorted text and compares two such texts. A Dumper first gives each listed
 * person a key made of names and dates, then writes one block per person; writing a partner link
 * also collects that relation's block, so the relations are complete only after the last person.
 * Each block is an unindented heading line followed by lines that start with two spaces. The
 * comparison depends on that layout: it splits both texts back into blocks, pairs those under the
 * same heading and reports the lines that differ.
 */
#include "tests/gedcom/TreeDump.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "gedcom/GedcomLabels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {

namespace {

// Line breaks and backslashes escaped, so that one field stays on one dump line.
std::string Escaped(const UnicodeString& text) {
  std::string out;
  // Bytes can be tested one at a time because in UTF-8 the bytes of a multi-byte character are all
  // above 0x7F and match none of these characters.
  for (char c : text.ToUtf8()) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      // Doubled so that a text holding a backslash followed by "n" does not dump the same as one
      // holding a real line break.
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

std::string DateText(uint32_t value) {
  // Zero is the absent date, so a key shows four fixed positions: "(1.1.1900 - - -)" has a birth
  // date and no baptism, death or burial date.
  if (value == 0) return "-";
  const PackedDate d(value);
  std::ostringstream s;
  static const char* kQualifiers[] = {"", "<", "~", ">"};
  // The qualifier field indexes the table directly and must lie in 0 to 3; with field 1 the date
  // above becomes "<1.1.1900".
  s << kQualifiers[d.QualifierField()] << d.DayField() << '.' << d.MonthField() << '.' << d.YearField();
  if (d.IsNegative()) s << "BC";
  return s.str();
}

// Makes one dump of one tree. The members fill up during Run and are not cleared, and the tree is
// held by reference, so it has to outlive the object.
class Dumper {
 public:
  explicit Dumper(Stamboom& tree) : tree_(tree) {}

  std::string Run() {
    const uint32_t count = tree_.Personen().List().Count();
    // The keys of all persons come first: a person's block names parents and partners by key, and
    // those can stand later in the list.
    for (uint32_t i = 0; i < count; ++i) {
      const PERSOON_REC* p = tree_.Personen().List().GetItem(i);
      // Two persons with equal names and dates get equal keys; both stay, as the map goes by
      // number, and their blocks later share one heading.
      keys_[p->Number] = KeyOf(*p);
    }
    std::vector<std::string> persons;
    for (uint32_t i = 0; i < count; ++i) persons.push_back(Person(*tree_.Personen().List().GetItem(i)));
    // Takes away the list order, which can differ between trees that hold the same persons.
    std::sort(persons.begin(), persons.end());
    // Copied only here, because relations_ is filled as a side effect of Person in the loop above.
    std::vector<std::string> relations(relations_.begin(), relations_.end());
    std::sort(relations.begin(), relations.end());
    std::string out;
    for (const std::string& p : persons) out += p;
    for (const std::string& r : relations) out += r;
    return out;
  }

 private:
  UnicodeString Raw(orvf pool, uint32_t id) const { return id ? tree_.GetTextPool(pool)->getText(id) : UnicodeString(); }

  // The text, and its alias spelling after " | alias " when it has one.
  std::string Text(orvf pool, uint32_t id) const {
    // The dash for no text stands without quotes, so it differs from a stored text that is itself
    // a dash.
    if (id == 0) return "-";
    TxtFile<char16_t>* table = tree_.GetTextPool(pool);
    const UnicodeString own = table->getText(id);
    const UnicodeString linked = table->GetLinkedText(id);
    std::string out = "\"" + Named(own) + "\"";
    // The alias is added only when the pool gives another spelling for the id, as in "Leiden" |
    // alias "Leyden".
    if (linked != own) out += " | alias \"" + Escaped(linked) + "\"";
    return out;
  }

  // The text with the persons and families that kept lines point to given by their keys: person
  // numbers and relation ids differ from tree to tree.
  std::string Named(const UnicodeString& text) const {
    const std::u16string_view all = text.view();
    std::string out;
    // Everything before this position has been written. If "@#P@" is accepted as a pointer in
    // "a@#P@b", it is found at 1 and ends at 4: "a" is copied, the key follows, this becomes 5,
    // and "b" is copied after the loop.
    size_t done = 0;
    for (size_t at = all.find(u"@#"); at != std::u16string_view::npos; at = all.find(u"@#", at + 1)) {
      const size_t end = all.find(u'@', at + 2);
      bool family = false;
      uint32_t number = 0;
      // The search resumes one character after each hit, so it can meet the closing "@" of a
      // pointer just replaced when "#" follows it; the first test keeps that from counting as a
      // new start. A rejected candidate leaves the position unmoved and is copied as plain text
      // later.
      if (at < done || end == std::u16string_view::npos ||
          !GedcomLabels::IsTreePointer(all.substr(at, end + 1 - at), family, number)) {
        continue;
      }
      out += Escaped(UnicodeString(all.substr(done, at - done)));
      out += family ? Couple(number) : Key(number);
      done = end + 1;
    }
    return out + Escaped(UnicodeString(all.substr(done)));
  }

  // Surname, prefix and first names, then the birth, baptism, death and burial dates, as in
  // "Berg,,Jan (1.1.1900 - - -)". The texts come from Raw, so an alias spelling does not change
  // the key.
  std::string KeyOf(const PERSOON& p) const {
    return Escaped(Raw(orvfAchternaam, p.Surname)) + "," + Escaped(Raw(orvfTussenvoegsel, p.NamePrefix)) + "," +
           Escaped(Raw(orvfVoornaam, p.FirstNames)) + " (" + DateText(p.BirthDate) + " " + DateText(p.BaptismDate) +
           " " + DateText(p.DeathDate) + " " + DateText(p.BurialDate) + ")";
  }

  // Needs the map that Run fills first. A number that is not in the list gives a visible marker,
  // so a dangling link shows up in the dump and does not stop it.
  std::string Key(uint32_t person) const {
    auto it = keys_.find(person);
    return it == keys_.end() ? "<no person " + std::to_string(person) + ">" : it->second;
  }

  // A person's note, with the family that a part from under a link names as its couple: relation
  // ids differ from tree to tree.
  std::string PersonNote(uint32_t id) {
    if (id == 0) return "-";
    const std::vector<GedcomLabels::Item> items =
        GedcomLabels::PersonNoteItems(tree_.GetTextPool(orvfNotitie)->getText(id));
    // A note without a family or material number goes out whole through Text, alias included. An
    // empty item list also takes this way, so front() below has an item to return.
    if (std::none_of(items.begin(), items.end(),
                     [](const GedcomLabels::Item& i) { return i.Family != 0 || i.Material != 0; })) {
      return Text(orvfNotitie, id);
    }
    std::string out = "\"" + Named(items.front().Value);
    for (size_t k = 1; k < items.size(); ++k) {
      // The break is written in its escaped form, since a real one would split the block; each
      // later part starts with its label.
      out += "\\r\\n" + Escaped(GedcomLabels::PartLabel(items[k].Kind));
      if (items[k].Family != 0) out += Couple(items[k].Family) + " ";
      // The material number is replaced by its text, as numbers differ from tree to tree.
      if (items[k].Material != 0) out += "OBJE " + Escaped(Raw(orvfMateriaalTekst, items[k].Material)) + ": ";
      out += Named(items[k].Value);
    }
    return out + "\"";
  }

  // The two partners of a relation, in key order.
  std::string Couple(uint32_t relationId) const {
    HUWELIJK h;
    // Relation id 0 and an id that cannot be read give the same marker.
    if (relationId == 0 || !tree_.Relaties().ReadRelationRecord(relationId, h)) return "<no relation>";
    std::string a = Key(h.Partner1), b = Key(h.Partner2);
    // Which partner is stored first does not show: both orders give the same heading. Two
    // relations between the same pair therefore share a heading too.
    if (b < a) std::swap(a, b);
    return "{" + a + " & " + b + "}";
  }

  static std::string Time(uint32_t value) {
    if (value == 0) return "-";
    return objTime(value).Format(2).ToUtf8();
  }

  std::string Flags(const PERSOON& p) const {
    struct Named {
      PersoonFlag Flag;
      const char* Name;
    };
    // The output follows the order of this table, so bold and deceased give "bold deceased". A
    // flag that is not listed is not dumped, and trees that differ only in it compare as equal.
    static const Named kFlags[] = {
        {PersoonFlag::Bold, "bold"},
        {PersoonFlag::Italic, "italic"},
        {PersoonFlag::Underline, "underline"},
        {PersoonFlag::ResearchBirth, "research-birth"},
        {PersoonFlag::ResearchRelations, "research-relations"},
        {PersoonFlag::ResearchChildren, "research-children"},
        {PersoonFlag::ResearchDeath, "research-death"},
        {PersoonFlag::Research1, "research1"},
        {PersoonFlag::Research2, "research2"},
        {PersoonFlag::Research3, "research3"},
        {PersoonFlag::Deceased, "deceased"},
        {PersoonFlag::NotPublished, "not-published"},
        {PersoonFlag::Stillborn, "stillborn"},
        {PersoonFlag::Childless, "childless"},
        {PersoonFlag::WithoutRelation, "without-relation"},
        {PersoonFlag::PartnersOrdered, "partners-ordered"},
        {PersoonFlag::ChildrenOrdered, "children-ordered"},
        {PersoonFlag::ExcludedFromChecks, "excluded-from-checks"},
        {PersoonFlag::PublishPermitted, "publish-permitted"},
        {PersoonFlag::OwnColour, "own-colour"},
    };
    std::string out;
    for (const Named& f : kFlags) {
      if (p.GetFlag(f.Flag)) out += std::string(out.empty() ? "" : " ") + f.Name;
    }
    return out.empty() ? "-" : out;
  }

  std::string Fact(const FEIT& f) const {
    // Indexed by the fact's kind, so the order of the eleven entries must match the kind numbers:
    // the value of a kind 1 fact is looked up in orvfBeroep.
    static const orvf kValuePool[] = {orvfStraat,     orvfBeroep,         orvfReligie,   orvfCategorie,
                                      orvfFunctie,    orvfHeerlijkheid,   orvfOnderscheiding, orvfOpleiding,
                                      orvfPredikaat,  orvfTitel,          orvfVermeld};
    std::ostringstream s;
    s << "  fact " << f.Kind;
    // Keeps the index within the table; a fact of another kind is written without a value.
    if (f.Kind >= 0 && f.Kind <= 10) s << " value " << Text(kValuePool[f.Kind], f.Value);
    s << " dates " << DateText(f.StartDate) << " " << DateText(f.EndDate) << " post \"" << Escaped(f.GetPostcode())
      << "\" place " << Text(orvfPlaats, f.Place) << " country " << Text(orvfLand, f.Country) << " occupation "
      << Text(orvfBeroep, f.Occupation) << " religion " << Text(orvfReligie, f.Religion) << " source "
      << Text(orvfBronTekst, f.Source) << " note " << Text(orvfNotitie, f.Note) << "\n";
    return s.str();
  }

  // Builds the block of one person, and through Link also adds to the collected relations. Each
  // line after the heading must start with two spaces, or Blocks would take it for a new heading.
  std::string Person(const PERSOON_REC& p) {
    std::ostringstream s;
    s << "PERSON " << Key(p.Number) << "\n";
    s << "  names first " << Text(orvfVoornaam, p.FirstNames) << " prefix " << Text(orvfTussenvoegsel, p.NamePrefix)
      << " surname " << Text(orvfAchternaam, p.Surname) << " call " << Text(orvfVoornaam, p.CallName) << "\n";
    s << "  code " << Text(orvfCode, p.Code) << " sex " << int(p.Sex) << " burial-kind " << int(p.BurialKind)
      << (tree_.GetSettings().Reference == p.Number ? " reference" : "") << "\n";
    // The colour counts only together with its flag; a colour number left in a record without the
    // flag is not written.
    s << "  flags " << Flags(p) << (p.GetFlag(PersoonFlag::OwnColour) ? " colour " + std::to_string(p.Colour) : "")
      << "\n";
    s << "  research " << Text(orvfUitzoeken, p.ResearchCategory1) << " " << Text(orvfUitzoeken, p.ResearchCategory2)
      << " " << Text(orvfUitzoeken, p.ResearchCategory3) << "\n";
    s << "  note " << PersonNote(p.Note) << " permission-note " << Text(orvfNotitie, p.PermissionNote) << "\n";
    s << "  created " << int(p.Origin) << " " << DateText(p.CreatedDate) << " " << Time(p.CreatedTime) << " changed "
      << DateText(p.ChangedDate) << " " << Time(p.ChangedTime) << "\n";

    GEBOORTE birth;
    const bool hasBirth = tree_.Personen().ReadBirthRecord(p.Number, birth);
    // Without a stored record a fresh one supplies the fields, so a missing record dumps the same
    // as one that holds nothing but defaults.
    if (!hasBirth) birth = GEBOORTE(p.Number);
    s << "  birth " << DateText(p.BirthDate) << " place " << Text(orvfPlaats, p.BirthPlace) << " time "
      << objTime(p.BirthTime).Format(1).ToUtf8() << " weight " << birth.Weight << " length " << birth.Length
      << " source " << Text(orvfBronTekst, birth.BirthSource) << " note " << Text(orvfNotitie, p.BirthNote) << "\n";
    s << "  birth-registration " << DateText(birth.RegistrationDate) << " source "
      << Text(orvfBronTekst, birth.RegistrationSource) << "\n";
    s << "  baptism " << DateText(p.BaptismDate) << " place " << Text(orvfPlaats, p.BaptismPlace) << " source "
      << Text(orvfBronTekst, birth.BaptismSource) << "\n";

    OVERLIJDEN death;
    if (!tree_.Personen().ReadDeathRecord(p.Number, death)) death = OVERLIJDEN(p.Number);
    s << "  death " << DateText(p.DeathDate) << " place " << Text(orvfPlaats, p.DeathPlace) << " cause "
      << Text(orvfOorzaakOverlijden, death.CauseOfDeath) << " time " << objTime(death.DeathTime).Format(1).ToUtf8()
      << " source " << Text(orvfBronTekst, death.DeathSource) << " note " << Text(orvfNotitie, p.DeathNote) << "\n";
    s << "  death-registration " << DateText(death.RegistrationDate) << " source "
      << Text(orvfBronTekst, death.RegistrationSource) << "\n";
    s << "  burial " << DateText(p.BurialDate) << " place " << Text(orvfPlaats, p.BurialPlace) << " source "
      << Text(orvfBronTekst, death.BurialSource) << "\n";

    std::vector<FEIT> facts;
    tree_.Feiten().GetFactsUnfiltered(p.Number, ObjectSoort::Persoon, facts, -1, true);
    std::vector<std::string> factLines;
    for (const FEIT& f : facts) factLines.push_back(Fact(f));
    // Sorted as text, so the stored order of facts does not count, while two identical facts still
    // give two lines.
    std::sort(factLines.begin(), factLines.end());
    for (const std::string& line : factLines) s << line;

    std::vector<ARCHIVE> material;
    tree_.Materiaal().GetMateriaal(p.Number, ObjectSoort::Persoon, material);
    // Material is not sorted: it keeps the order in which it was returned, so a change of order is
    // a difference.
    for (const ARCHIVE& m : material) {
      s << "  material file " << Text(orvfMateriaalTekst, m.Path) << " title " << Text(orvfMateriaalTekst, m.Description)
        << " kind " << m.MediaKind << " order " << m.Volgorde << (m.IsPublish() ? " public" : " private") << "\n";
    }

    std::vector<std::string> links;
    // A link of a kind that is left out gives an empty string, which adds nothing to the block.
    for (const RELATIE_IDX& link : tree_.Relaties().LinksOfPerson(p.Number)) links.push_back(Link(link));
    std::sort(links.begin(), links.end());
    for (const std::string& line : links) s << line;
    return s.str();
  }

  // The person's links: parents with their kind, partners through their relation, and the events
  // the person witnessed. Child links mirror parent links and marriage witnesses mirror the
  // witness's own link, so those are left to the other side.
  std::string Link(const RELATIE_IDX& link) {
    std::ostringstream s;
    switch (link.Type) {
      case RelatieType::Ouder:
        s << "  parent " << Key(link.Verwant) << " kind " << link.Soort << " quay " << link.Betrouwbaarheid << "\n";
        break;
      case RelatieType::Partner:
        s << "  partner " << Key(link.Verwant) << " quay " << link.Betrouwbaarheid << "\n";
        // Relations enter the dump only from here, so one that no listed person has a partner link
        // to gets no block.
        AddRelation(link.HuwelijkId);
        break;
      case RelatieType::AlsGetuigeHuwelijk:
      case RelatieType::AlsGetuigeRegistratie:
        s << "  witness " << link.Type << "." << link.Soort << " quay " << link.Betrouwbaarheid << " of "
          << Couple(link.HuwelijkId) << "\n";
        break;
      case RelatieType::AlsGetuigeGeboorte:
      case RelatieType::AlsGetuigeOverlijden:
      case RelatieType::AlsGetuigeDoop:
      case RelatieType::AlsGetuigeBegrafenis:
        s << "  witness " << link.Type << "." << link.Soort << " quay " << link.Betrouwbaarheid << " of "
          << Key(link.Verwant) << "\n";
        break;
      default:
        break;
    }
    return s.str();
  }

  void AddRelation(uint32_t relationId) {
    // Both partners lead to the same relation; the second one stops here, so it is written once.
    if (!seenRelations_.insert(relationId).second) return;
    HUWELIJK h;
    if (relationId == 0 || !tree_.Relaties().ReadRelationRecord(relationId, h)) return;
    std::ostringstream s;
    s << "RELATION " << Couple(relationId) << "\n";
    s << "  form " << h.RelationType << " divorce-kind " << h.GetDivorceKind() << (h.IsChildless() ? " childless" : "")
      << "\n";
    s << "  banns " << DateText(h.BannsDate) << " place " << Text(orvfPlaats, h.BannsPlace) << " source "
      << Text(orvfBronTekst, h.BannsSource) << "\n";
    s << "  civil " << DateText(h.StartDate) << " place " << Text(orvfPlaats, h.StartPlace) << " source "
      << Text(orvfBronTekst, h.StartSource) << "\n";
    s << "  church " << DateText(h.ChurchDate) << " place " << Text(orvfPlaats, h.ChurchPlace) << " source "
      << Text(orvfBronTekst, h.ChurchSource) << "\n";
    s << "  divorce " << DateText(h.DivorceDate) << " place " << Text(orvfPlaats, h.DivorcePlace) << " reason "
      << Text(orvfRedenScheiding, h.DivorceReason) << " source " << Text(orvfBronTekst, h.DivorceSource) << "\n";
    s << "  note " << Text(orvfNotitie, h.Note) << "\n";
    relations_.insert(s.str());
  }

  Stamboom& tree_;
  // Person number to key, complete before the first block is written.
  std::map<uint32_t, std::string> keys_;
  std::set<uint32_t> seenRelations_;
  // A multiset, because two relations can have the same text; a set would merge them and hide that
  // one was lost.
  std::multiset<std::string> relations_;
};

// The blocks of a dump by their heading line; one heading can hold several blocks.
std::multimap<std::string, std::vector<std::string>> Blocks(const std::string& text) {
  std::multimap<std::string, std::vector<std::string>> blocks;
  std::istringstream in(text);
  // Stays valid while blocks are added, since inserting into a multimap does not move its
  // elements.
  std::vector<std::string>* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    // The first line opens a block even if it is indented, as there is none yet to add it to.
    if (line.rfind("  ", 0) != 0 || !current) {
      current = &blocks.emplace(line, std::vector<std::string>())->second;
    } else {
      current->push_back(line);
    }
  }
  return blocks;
}

}  // namespace

std::string DumpTree(Stamboom& tree) { return Dumper(tree).Run(); }

std::string DumpDifference(const std::string& first, const std::string& second) {
  if (first == second) return std::string();
  auto a = Blocks(first), b = Blocks(second);
  std::string out;
  size_t reported = 0;
  auto report = [&](const std::string& line) {
    // Counts past the limit without writing, so that the rest can be summed up: with 305 lines the
    // text ends in "... 5 more".
    if (++reported <= 300) out += line + "\n";
  };
  // The headings of both sides together, so that a block found on one side only is reported too.
  std::set<std::string> headings;
  for (const auto& [heading, lines] : a) headings.insert(heading);
  for (const auto& [heading, lines] : b) headings.insert(heading);
  for (const std::string& heading : headings) {
    auto [aFrom, aTo] = a.equal_range(heading);
    auto [bFrom, bTo] = b.equal_range(heading);
    std::vector<std::vector<std::string>> left, right;
    for (auto it = aFrom; it != aTo; ++it) left.push_back(it->second);
    for (auto it = bFrom; it != bTo; ++it) right.push_back(it->second);
    // Blocks under one heading are paired by sorted content, not by the order in which the dump
    // gave them.
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    if (left == right) continue;
    if (left.size() != right.size()) {
      report("@ " + heading + " (" + std::to_string(left.size()) + " against " + std::to_string(right.size()) + ")");
    } else {
      report("@ " + heading);
    }
    // Surplus blocks have no partner and show only in the counts of the heading line.
    const size_t pairs = std::min(left.size(), right.size());
    for (size_t k = 0; k < pairs; ++k) {
      // Lines are compared by position, so one inserted line shifts those after it: A, B against
      // X, A, B gives -A +X -B +A +B.
      for (size_t line = 0; line < std::max(left[k].size(), right[k].size()); ++line) {
        const std::string l = line < left[k].size() ? left[k][line] : "";
        const std::string r = line < right[k].size() ? right[k][line] : "";
        if (l == r) continue;
        if (!l.empty()) report("-" + l);
        if (!r.empty()) report("+" + r);
      }
    }
  }
  if (reported > 300) out += "... " + std::to_string(reported - 300) + " more\n";
  return out;
}

}  // namespace gedcomtest
