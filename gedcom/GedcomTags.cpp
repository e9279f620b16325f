#include "gedcom/GedcomTags.h"

#include <algorithm>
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

const std::vector<Row>& Table() {
  static const std::vector<Row> table = BuildTable();
  return table;
}

}  // namespace

void Load() { (void)Table(); }

TagType Lookup(std::u16string_view tag) {
  const std::vector<Row>& table = Table();
  auto it = std::lower_bound(table.begin(), table.end(), tag, [](const Row& r, std::u16string_view t) { return r.first < t; });
  return it != table.end() && it->first == tag ? it->second : ttNone;
}

int RowCount() { return static_cast<int>(Table().size()); }

}  // namespace GedcomTags
