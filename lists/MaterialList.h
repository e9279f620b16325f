#pragma once
// The material window's list without the window: the eight column kinds of the tree's material
// list, what each shows of an item, the publication state an item has with its person links, the
// position the search fields point at, and the HTML overview of the selected items. Every text
// taken from the tree is escaped where it enters markup.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/GridColumnTables.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsIndex.h"

class Stamboom;

namespace MaterialList {

namespace Kolom {
inline constexpr int Nummer = 0;
inline constexpr int Type = 1;
inline constexpr int Pad = 2;
inline constexpr int Naam = 3;
inline constexpr int Omschrijving = 4;
inline constexpr int Publiek = 5;
inline constexpr int Bestaand = 6;
inline constexpr int Koppelingen = 7;
inline constexpr int Count = 8;
}  // namespace Kolom

// The publication states of an item with its links.
inline constexpr int kNietPubliek = 0;
inline constexpr int kPubliek = 1;
inline constexpr int kGemengd = 2;

// The shared column tables of every material list (the layout settings "MaterialList").
GridColumnTables Tables();
// The header text of a kind, untranslated ("Materiaal#" ... "Koppelingen").
const char16_t* HeaderText(int kind);

// The item's file name as stored (relative to the material folder).
UnicodeString StoredName(const Stamboom& tree, const ARCHIVE& item);
// The extension of a stored name with its dot, in lower case; its folder part (the name with its
// file-name part cut off); its file-name part.
UnicodeString TypeOf(const UnicodeString& storedName);
UnicodeString FolderOf(const UnicodeString& storedName);
UnicodeString NameOf(const UnicodeString& storedName);
// The file the item stands for: the tree's material folder joined with the stored name.
UnicodeString FullName(const Stamboom& tree, const ARCHIVE& item);
// Whether that file exists inside the material folder (a name that climbs out of it counts as
// missing).
bool FileExists(const Stamboom& tree, const ARCHIVE& item);

// The links of the item to persons, in the link file's order.
std::vector<ARCHIVE_KOPPELING> PersonLinks(const Stamboom& tree, uint32_t material);
// The person of a link seen from the material's side.
uint32_t LinkedPerson(const ARCHIVE_KOPPELING& link);
// kPubliek or kNietPubliek when every person link agrees with the item's own bit (an item without
// links has its own bit), else kGemengd.
int PubliekState(const Stamboom& tree, const ARCHIVE& item);
// "-", "✓" or "- / ✓".
UnicodeString PubliekText(int state);

// The plain content of one cell (no markup); `number` formats the material number.
UnicodeString CellText(const Stamboom& tree, const ARCHIVE& item, int kind, bool thousands);

// ---- Search ----
struct SearchText {
  int kind = 0;
  UnicodeString text;
};
struct SearchPosition {
  int position = -1;          // in the tree's material list; -1 for an empty list
  bool digitsRefused = false;  // a number field held other characters
};
// The first item of the sorted material list that is not less than the key the texts make, one
// text per sort key in key order (the list is sorted by the material comparator under the same
// keys); the last item when every item is less.
SearchPosition ZoekPositie(Stamboom& tree, const std::vector<SearchText>& texts);

// ---- Overview ----
using ReportStep = std::function<void()>;
// The items of the material list whose grid row (list position + 1) is selected, in list order,
// with the shown columns of the layout, in display order.
UnicodeString MateriaalBody(Stamboom& tree, const GridColumnTables& tables,
                            const std::function<bool(int row)>& selected, const ReportStep& step);
// The overview as the window makes it: the progress window, the page through the internal report
// and its preview.
void MateriaalRapport(Stamboom& tree, const GridColumnTables& tables, const std::function<bool(int row)>& selected);

}  // namespace MaterialList
