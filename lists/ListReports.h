#pragma once
// The HTML overviews of the lists: the selected rows of a person list, the persons a search found,
// the anniversaries of the calendar and its feast days. The bodies are built here from the tree and
// the list; every text taken from the tree is escaped where it enters the page. The runners ask the
// privacy question, show the progress and hand the body to the internal report, which previews it.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/GridColumnTables.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class KalenderItems;
class Stamboom;

// Called once per row the body walks, for the progress bar.
using ReportStep = std::function<void()>;

// The person list: the rows of the view for which `selected(row)` holds (grid row = view
// position + 1), in the shown columns of the layout, in display order.
UnicodeString PersonenlijstBody(Stamboom& tree, const GridColumnTables& tables,
                                const std::function<bool(int row)>& selected, const ReportStep& step);
// One cell of the person list report.
UnicodeString PersonenlijstCell(Stamboom& tree, const PERSOON_REC& person, int kind, bool particleShown);

// The search result: the rule, the number found, and every person of them that may be published.
UnicodeString SearchResultBody(Stamboom& tree, const UnicodeString& ruleText, const std::vector<PERSOON_REC>& found);

// The anniversaries of the calendar's entries top - 1 .. bottom - 1 (1-based rows), leaving out
// persons the tree no longer holds.
UnicodeString CalendarBody(Stamboom& tree, const KalenderItems& entries, int top, int bottom, const ReportStep& step);
// The feast days of the table's rows top .. bottom (row 1 is 4098).
UnicodeString FeestdagenBody(int top, int bottom, const ReportStep& step);

// ---- The overviews as the windows make them ----
// Each asks the privacy question while the filter is on (Cancel stops: false), shows the progress,
// writes the page through the internal report and previews it; the thread's privacy flag is left
// false afterwards.
bool PersonenlijstRapport(Stamboom& tree, const GridColumnTables& tables, const std::function<bool(int row)>& selected);
bool SearchResultReport(Stamboom& tree, const UnicodeString& ruleText, const std::vector<PERSOON_REC>& found);
bool CalendarReport(Stamboom& tree, const KalenderItems& entries, int top, int bottom);
bool FeestdagenRapport(int top, int bottom);
