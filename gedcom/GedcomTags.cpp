#include "gedcom/GedcomTags.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace GedcomTags {
namespace {

using Row = std::pair<std::u16string_view, TagType>;

std::vector<Row> BuildTable() {
  std::vector<Row> rows = {
#define ORVELIN_GEDCOM_ROW(name) {u"" #name, tt##name},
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
      size_t at = SlotOf(row.first);
      while (!slots[at].first.empty() && slots[at].first != row.first) at = (at + 1) & (kSlots - 1);
      if (slots[at].first.empty()) slots[at] = row;  // a text met twice keeps its first row
    }
  }
};

const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

void Load() { (void)TheTable(); }

TagType Lookup(std::u16string_view tag) {
  const Table& table = TheTable();
  if (tag.empty() || tag.size() > table.longest) return ttNone;
  for (size_t at = SlotOf(tag);; at = (at + 1) & (kSlots - 1)) {
    const Row& slot = table.slots[at];
    if (slot.first.empty()) return ttNone;
    if (slot.first == tag) return slot.second;
  }
}

int RowCount() { return static_cast<int>(TheTable().rows.size()); }

std::u16string_view Text(TagType tag) {
  static constexpr std::u16string_view kTexts[] = {
      u"",
#define ORVELIN_GEDCOM_TEXT(name) u"" #name,
      ORVELIN_GEDCOM_STANDARD_TAGS(ORVELIN_GEDCOM_TEXT) ORVELIN_GEDCOM_OWN_TAGS(ORVELIN_GEDCOM_TEXT)
#undef ORVELIN_GEDCOM_TEXT
  };
  static_assert(std::size(kTexts) == ttCount);
  return tag > ttNone && tag < ttCount ? kTexts[tag] : std::u16string_view();
}

}  // namespace GedcomTags
