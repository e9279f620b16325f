// The person list on a large tree: filling the frame, sorting by name, birth date and birth place,
// one search step, painting one screen of rows (every cell of the rows in view asked for its text,
// as the grid does while painting) and the calendar's fill.
//
// Usage: PersonListBench [persons]   (default 100,000; the generator makes the GEDCOM file)
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/GedcomBenchSupport.h"
#include "lists/sCmpKalender.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/StamboomPersonen.h"

namespace {

using bench::Seconds;

// Takes the path of a user's click on a header: the click handler wants a column position, so the
// kind is first looked up in the current column order. A kind that stands third there gives column
// 2, and row 0 is the header. The kind must be in that order, as a miss would give the position
// past the last column.
void SortBy(TcmpPersonenlijst& list, int kind, const char* name) {
  const auto& order = nsProgrammaSettings::PersonsList.ColumnOrder;
  const int column = static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
  const auto start = std::chrono::steady_clock::now();
  list.GridClickCell(list.Grid, 0, column);
  std::printf("sort by %-14s %8.3f s   (target < 1 s)\n", name, Seconds(start));
}

// Returns the seconds for at most 40 rows from topRow, stopping earlier at the end of the grid.
// The texts are dropped; only the cost of producing them counts.
double PaintScreen(TcmpPersonenlijst& list, int topRow) {
  const auto start = std::chrono::steady_clock::now();
  for (int row = topRow; row < topRow + 40 && row < list.Grid->RowCount(); ++row)
    for (int col = 0; col < list.Grid->ColCount(); ++col) list.Grid->DisplayText(col, row);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string work = gedcombench::MakeWorkFolder("personlistbench");
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  // Qt picks its platform when the application object is made, so this must be set before that;
  // the 1 overrides a value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return 1;
  nsOrvelin::ThreadPrivacy.Set(false);
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Groot.orvf", times);
  if (!tree) return 1;
  TApplication application(argc, argv);
  // SortBy searches this column order, so it is reset before the list is built and sorted.
  nsProgrammaSettings::ResetPersonsListColumns();
  std::printf("persons in view: %u\n", tree->Personen().List().CountView());

  auto start = std::chrono::steady_clock::now();
  // The list gets a bare pointer to the tree, which is declared earlier and therefore outlives it.
  TcmpPersonenlijst list(nullptr, tree.get(), false);
  list.SetBounds(0, 0, 1200, 800);
  list.Refresh(nullptr);
  std::printf("fill                %8.3f s   (target < 0.5 s)\n", Seconds(start));

  SortBy(list, PersonKolom::Voornaam, "first names");
  SortBy(list, PersonKolom::Geboren, "birth date");
  SortBy(list, PersonKolom::PlaatsGeboren, "birth place");
  // Surname comes last, so the search and the painting below run on the list as this sort leaves
  // it.
  SortBy(list, PersonKolom::Achternaam, "surname");

  TEdit* field = list.SearchFields().at(0).edit;
  field->SetText(u"M");
  start = std::chrono::steady_clock::now();
  // Calling the timer's handler directly keeps the timer's waiting time out of the measurement.
  list.TimerTimer(list.Timer);
  std::printf("search step         %8.3f s   (target < 0.05 s)\n", Seconds(start));

  const int middle = list.Grid->RowCount() / 2;
  std::printf("screen of rows      %8.4f s   (first paint, target < 0.016 s)\n", PaintScreen(list, middle));
  // The same rows once more, to show what a repeated paint costs beside the first.
  std::printf("screen of rows      %8.4f s   (again)\n", PaintScreen(list, middle));

  start = std::chrono::steady_clock::now();
  TcmpKalender calendar(nullptr, tree.get());
  std::printf("calendar fill       %8.3f s   (target < 0.5 s; %u anniversaries)\n", Seconds(start),
              calendar.Count());
  start = std::chrono::steady_clock::now();
  calendar.Refresh();
  std::printf("calendar refresh    %8.4f s   (nothing changed: no refill)\n", Seconds(start));
  return 0;
}
