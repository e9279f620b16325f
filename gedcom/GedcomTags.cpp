/*
 * Answers three questions for the import and export: which member a tag text stands for, which
 * category a general fact of a tag has, and where coordinates sit in a note. Tag lookups go
 * through one hash table, built on the first call and only read after that. Event rows are found
 * by a plain scan, in either direction. The note helpers work on text alone: PlaceMap::Line writes
 * what PlaceMap::Find and Split take apart again.
 */
#include "gedcom/GedcomTags.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace GedcomTags {
namespace {

using Row = std::pair<std::u16string_view, TagType>;

// The rows view string literals, which live as long as the program, so the table owns no text. An
// underscore spelling need not join its bare form: _COMM becomes ttNOTE, while COMM keeps ttCOMM.
std::vector<Row> BuildTable() {
  std::vector<Row> rows = {
#define ORVELIN_GEDCOM_ROW(name) {kSpellings[tt##name], tt##name},
      ORVELIN_GEDCOM_STANDARD_TAGS(ORVELIN_GEDCOM_ROW) ORVELIN_GEDCOM_OWN_TAGS(ORVELIN_GEDCOM_ROW)
#undef ORVELIN_GEDCOM_ROW
      // Spellings read as another member.
      {u"_ALIA", ttALIA},
      {u"_COMM", ttNOTE},
      {u"_DIV", ttDIV},
      {u"_TITL2", ttTITL},
      {u"_TITL3", ttTITL},
      {u"_WITN", ttWITN},
  };
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.first < b.first; });
  return rows;
}

// Open addressing over a power of two several times the row count: the check pass looks up every
// line's tag, so a probe must mostly end at the first slot.
constexpr size_t kSlots = 1024;

// Unsigned wrap-around is harmless here. The shift folds higher bits into the ten that the mask
// keeps. For "MAP" h runs 3, 170, 5335, 165465, and the slot is 794.
size_t SlotOf(std::u16string_view text) {
  uint32_t h = static_cast<uint32_t>(text.size());
  for (char16_t c : text) h = h * 31 + c;
  return (h ^ (h >> 9)) & (kSlots - 1);
}

struct Table {
  std::vector<Row> rows;
  std::vector<Row> slots;  // empty text: a free slot
  size_t longest = 0;

  Table() : rows(BuildTable()), slots(kSlots) {
    for (const Row& row : rows) {
      longest = std::max(longest, row.first.size());
      // On a collision the row moves to the next slot, wrapping at the end. The rows must stay
      // fewer than kSlots: this loop and Lookup both rely on meeting a free slot.
      size_t at = SlotOf(row.first);
      while (!slots[at].first.empty() && slots[at].first != row.first) at = (at + 1) & (kSlots - 1);
      if (slots[at].first.empty()) slots[at] = row;  // a text met twice keeps its first row
    }
  }
};

const Table& TheTable() {
  // A local static is initialised once, even when several threads arrive together.
  static const Table table;
  return table;
}

}  // namespace

void Load() { (void)TheTable(); }

TagType Lookup(std::u16string_view tag) {
  const Table& table = TheTable();
  // A text longer than every row cannot match, so it is turned away without being hashed.
  if (tag.empty() || tag.size() > table.longest) return ttNone;
  for (size_t at = SlotOf(tag);; at = (at + 1) & (kSlots - 1)) {
    const Row& slot = table.slots[at];
    // Rows are never removed, so a free slot proves that the tag is not further along.
    if (slot.first.empty()) return ttNone;
    if (slot.first == tag) return slot.second;
  }
}

int RowCount() { return static_cast<int>(TheTable().rows.size()); }

// The range check guards the array against the negative record kinds and ttCount. A shared
// spelling does not come back: _COMM is looked up as ttNOTE, whose text is "NOTE".
std::u16string_view Text(TagType tag) {
  return tag > ttNone && tag < ttCount ? kSpellings[tag] : std::u16string_view();
}

namespace {

// Categories must differ by more than case, as the search by category returns the first match.
constexpr EventTag kEventTags[] = {
    {ttADOP, u"Adoptie", false},
    {ttBARM, u"Bar mitswa", false},
    {ttBASM, u"Bat mitswa", false},
    {ttBLES, u"Zegening", false},
    {ttCENS, u"Volkstelling", false},
    {ttCONF, u"Vormsel", false},
    {ttFCOM, u"Eerste communie", false},
    {ttGRAD, u"Diploma", false},
    {ttORDN, u"Wijding", false},
    {ttPROB, u"Verificatie testament", false},
    {ttRETI, u"Pensionering", false},
    {ttWILL, u"Testament", false},
    {ttEMIG, u"Emigratie", false},
    {ttIMMI, u"Immigratie", false},
    {ttNATU, u"Naturalisatie", false},
    {ttBAPL, u"LDS-doop", false},
    {ttCONL, u"LDS-bevestiging", false},
    {ttENDL, u"LDS-begiftiging", false},
    {ttSLGC, u"LDS-verzegeling aan de ouders", false},
    {ttCAST, u"Kaste", false},
    {ttDSCR, u"Beschrijving", false},
    {ttIDNO, u"Identificatienummer", false},
    {ttNATI, u"Nationaliteit", false},
    {ttNCHI, u"Aantal kinderen", false},
    {ttNMR, u"Aantal huwelijken", false},
    {ttSSN, u"Sociaal-zekerheidsnummer", false},
    // A property other than a lordship; the lordship is a fact kind of its own.
    {ttPROP, u"Bezit", false},
    {ttANUL, u"Nietigverklaring", true},
    {ttDIVF, u"Echtscheidingsverzoek", true},
    {ttENGA, u"Verloving", true},
    {ttMARC, u"Huwelijkscontract", true},
    {ttMARS, u"Huwelijkse voorwaarden", true},
    {ttSLGS, u"LDS-verzegeling aan de partner", true},
};

}  // namespace

const EventTag* EventTagOf(int tag) {
  for (const EventTag& row : kEventTags) {
    if (row.Tag == tag) return &row;
  }
  return nullptr;
}

const EventTag* EventTagOfCategory(std::u16string_view category) {
  for (const EventTag& row : kEventTags) {
    const std::u16string_view text(row.Category);
    // The categories are ASCII; the table's own words keep the tree's strings out of the check pass.
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    // With both ends given, std::equal also compares lengths, so a mere prefix such as "Testa"
    // does not match. Blanks count too.
    if (std::equal(category.begin(), category.end(), text.begin(), text.end(),
                   [&](char16_t a, char16_t b) { return upper(a) == upper(b); }))
      return &row;
  }
  return nullptr;
}

// Case and blanks must match exactly. In "Doop: BAPM2\r\nDoop: BAPM" the hit at 0 is refused
// because a 2 follows it; the one at 13 ends the note and counts.
bool HasLine(std::u16string_view note, std::u16string_view line) {
  if (line.empty()) return false;
  for (size_t at = note.find(line); at != std::u16string_view::npos; at = note.find(line, at + 1)) {
    const size_t end = at + line.size();
    const bool starts = at == 0 || note[at - 1] == u'\n' || note[at - 1] == u'\r';
    const bool ends = end == note.size() || note[end] == u'\r' || note[end] == u'\n';
    if (starts && ends) return true;
  }
  return false;
}

namespace PlaceMap {

std::u16string Line(std::u16string_view label, std::u16string_view latitude, std::u16string_view longitude) {
  std::u16string line(label);
  line += u": ";
  line += latitude;
  line += u", ";
  line += longitude;
  return line;
}

// Something must follow the blank, so a bare "label: " is refused. The value is not checked for a
// comma.
bool IsLine(std::u16string_view line, std::u16string_view label) {
  return line.size() > label.size() + 2 && line.substr(0, label.size()) == label && line.substr(label.size(), 2) == u": ";
}

// Takes the value without its label and cuts at the first comma; later commas stay in the
// longitude. Without a comma both outputs are left as they were.
bool Split(std::u16string_view value, std::u16string& latitude, std::u16string& longitude) {
  const size_t comma = value.find(u',');
  if (comma == std::u16string_view::npos) return false;
  const auto trimmed = [](std::u16string_view part) {
    const size_t first = part.find_first_not_of(u' ');
    // A part of blanks only becomes empty; substr would throw on npos.
    if (first == std::u16string_view::npos) return std::u16string();
    return std::u16string(part.substr(first, part.find_last_not_of(u' ') - first + 1));
  };
  latitude = trimmed(value.substr(0, comma));
  longitude = trimmed(value.substr(comma + 1));
  return true;
}

bool Find(std::u16string_view note, std::u16string_view label, std::u16string& latitude, std::u16string& longitude) {
  for (size_t at = note.find(label); at != std::u16string_view::npos; at = note.find(label, at + 1)) {
    // The label counts only at the start of a line, not inside running text.
    if (at != 0 && note[at - 1] != u'\n' && note[at - 1] != u'\r') continue;
    const size_t from = at + label.size();
    if (note.substr(from, 2) != u": ") continue;
    const size_t end = std::min(note.find_first_of(u"\r\n", from), note.size());
    // The ": " just matched holds no line break, so end is at least from + 2 and the length cannot
    // wrap. A labelled line without a comma does not end the search.
    if (Split(note.substr(from + 2, end - from - 2), latitude, longitude)) return true;
  }
  return false;
}

}  // namespace PlaceMap

}  // namespace GedcomTags
