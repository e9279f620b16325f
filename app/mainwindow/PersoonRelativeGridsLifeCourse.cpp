// The life-course grid of the tab "Persoon": every cell is decorated as it is drawn, from the
// person's life-course line of its row; the stored texts never change, so repainting adds nothing.
// Also the events this part of the window connects on the code-built grids, and the refill of the
// life course.
#include "app/mainwindow/PersoonRelativeGrids.h"

#include <algorithm>

#include "model/PersonComplete.h"
#include "personeditor/LifeCourse.h"
#include "platform/widgets/AdvStringGrid.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

// The grids of the window whose links the anchor handler follows.
constexpr const char* kLinkGrids[] = {"GrdOuder",       "GrdPartner",     "GrdKind",          "GrdGezin",
                                      "GrdLevensloop",  "GrdGetuigen",    "GrdHuwGetuigen",   "GrdOvlGetuigen",
                                      "GrdWasGetuige",  "GrdFeit",        "GrdVerwanten",     "GrdVerwantenLeft",
                                      "GrdVerwantenRight", "GrdGroep",    "GrdGroepPersonen"};

}  // namespace

void PersoonRelativeGrids::ConnectEditGrids() {
  for (const char* name : kLinkGrids)
    if (auto* grid = Grid(name))
      grid->OnAnchorClick = [this](TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) {
        host_.AnchorClick(sender, row, col, anchor, handled);
      };
  if (auto* grid = Grid("GrdLevensloop")) {
    grid->OnGetDisplText = [this](TObject* sender, int col, int row, UnicodeString& value) {
      GrdLevensloopGetDisplText(sender, col, row, value);
    };
    grid->OnEndColumnSize = [this](TObject* sender, int col) { GrdLevensloopEndColumnSize(sender, col); };
  }
  if (auto* grid = Grid("GrdFeit")) {
    grid->OnEndColumnSize = [this](TObject* sender, int col) { facts_.GrdFeitEndColumnSize(sender, col); };
    grid->OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) {
      fieldEvents_.GrdFeitKeyDown(sender, key, shift);
    };
    grid->OnDblClick = [this](TObject* sender) { facts_.FeitWijzigenClick(sender); };
    grid->SetHint(u"Gebruik rechter muisknop voor toevoegen, wijzigen of verwijderen van feit|4");
  }
}

void PersoonRelativeGrids::GrdLevensloopGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (row == 0) {
    value = LifeCourse::HeaderText(col, value);
    return;
  }
  if (!persoon || !tree_ || persoon->Levenslopen.empty()) return;
  if (row < 1 || static_cast<size_t>(row - 1) >= persoon->Levenslopen.size()) return;
  const Levensloop& line = persoon->Levenslopen[static_cast<size_t>(row - 1)];
  if (col == 0) {
    value = LifeCourse::AgeText(value, line);
  } else if (col == 1) {
    const PERSOON_REC concerned = tree_->Personen().GetPersoonRec(line.GetPersoonNr());
    value = LifeCourse::EventText(value, line, nsOrvelinSettings::PreferencesScreenMain.ShowReliability,
                                  tree_->Teksten().GetPersoonKleurHtml(concerned),
                                  tree_->Teksten().GetPersoonIconenHtml(line.GetPersoonNr(), false));
  }
}

void PersoonRelativeGrids::GrdLevensloopEndColumnSize(TObject* sender, int) {
  auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
  if (!grid || grid->ColCount() < 2) return;
  nsProgrammaSettings::MainScreen.ChronologyColumnWidth = grid->ColWidths(0);
  grid->SetColWidths(1, std::max(0, grid->Width() - grid->ColWidths(0)));
}
