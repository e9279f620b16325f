#pragma once
// The lines of the person summary card (sFrmSamenvatting.h) and what is made of them: the card's
// text on the clipboard, its HTML overview, and the card's geometry in pixels. Pure functions: the
// window draws and places what these answer.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Geometry.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/AlignLayout.h"

class Stamboom;

// `Regel::Soort`.
namespace RegelSoort {
inline constexpr int32_t Persoon = 0;      // the name line and the event lines
inline constexpr int32_t Verwant = 1;      // a partner, child, parent or family member
inline constexpr int32_t Kop = 4;          // a heading, drawn bold
inline constexpr int32_t Lijn = 6;         // a rule before a section
inline constexpr int32_t DubbeleLijn = 7;  // the double rule before the parents and family
}  // namespace RegelSoort

// One line of the card.
struct Regel {
  UnicodeString Tekst;
  int32_t Soort = RegelSoort::Persoon;
  // The sex code of the person on the line as stored (1 man, 0 woman); -1 on event lines, 0 on
  // headings and rules.
  int8_t Geslacht = 0;
  // The person the line is about: the summarised person on the name and event lines, the
  // relative on relative lines, 0 on headings and rules.
  int32_t PersoonNr = 0;

  friend bool operator==(const Regel&, const Regel&) = default;
};

struct PersonSummary {
  bool Exists = false;  // false: the person is not in the tree (or may not be shown at all)
  UnicodeString Name;   // the full name, with " [code]" when the person has a code
  std::vector<Regel> Regels;
};

// The card of a person as the tree shows it on the calling thread (privacy applied): a heading,
// the name, the events with a date or a place, then the partners, children, parents and family,
// each section behind its rule and heading. Texts are translated.
PersonSummary BuildPersonSummary(Stamboom& tree, uint32_t persoon);

// One line per card line, each followed by CR LF: the text, or an empty line for a rule.
UnicodeString SummaryCopyText(const std::vector<Regel>& regels);
// The overview page's text: the bold title paragraph, then each line as HTML. The texts of the
// tree are escaped, so that a name cannot add markup to the page.
UnicodeString SummaryOverviewHtml(const std::vector<Regel>& regels);

// The card's geometry at font size N (the user's font size).
namespace SummaryLayout {

// N + 4.
int LineHeight(int fontSize);
// The room a line of text asks: (its width + 65) scaled from the form's layout font size to N (a
// layout size of 0 counts as N), plus one line height for each of `iconColumns`.
int LineWidth(int textWidth, int fontSize, int layoutFontSize, int lineHeight, int iconColumns);
// The client width (x) and height (y): the lines, the tool bar of a window card and 4 pixels high;
// the widest line wide, but no wider than half the main window (a main width of 0 or less: no
// limit).
TPoint ClientSize(int lineCount, int lineHeight, int toolBarHeight, int widest, int mainWidth);
// The card's top-left corner: where it was asked for, moved left and up where the card would pass
// the main window's right or bottom edge, so that it ends 3 pixels inside.
TPoint Position(TPoint requested, int cardWidth, int cardHeight, const TBounds& mainWindow);

// Inside the paint box, line `index` at line height `lineHeight`:
// the left edge of its text (4, one line height further for each blank icon column shown);
int TextLeft(int lineHeight, bool showReliability, bool showGender);
// the top of its text;
int TextTop(int index, int lineHeight);
// the row of its single rule, and the two rows of a double rule;
int RuleRow(int index, int lineHeight);
std::pair<int, int> DoubleRuleRows(int index, int lineHeight);
// the line under the paint box's row `y`; -1 above the first line or below the last.
int LineAt(int y, int lineHeight, int lineCount);

}  // namespace SummaryLayout
