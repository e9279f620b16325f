// The tab "Feiten" of the person window: its caption and image, the facts grid's columns, and the
// commands that add, change and delete a fact through the fact dialog.
#include "app/mainwindow/PersoonTabFeit.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "model/PersonComplete.h"
#include "personeditor/FactsTab.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "model/fields/TagTable.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomTeksten.h"

// Shows how many facts the person has and lets them be added, changed and deleted through a modal
// dialog. The grid's selected row, turned into an index by GetGrdFeitIndex, picks the fact in each
// command, and that index is checked against the person's list before use. The changes go through
// the tree's Feiten(), after which the host's CommitAndRefresh brings the window up to date. Facts
// that matter for matching also mark the person when they are added or deleted. Column widths live
// in the program settings, where AdjustGrdFeitColumns keeps them.
int PersoonTabFeit::lastFactKind_ = -1;
// Static like the kind above: both are shared by all objects of this class and outlive a dialog,
// so adding starts with what was used last.
int PersoonTabFeit::lastFactCategory_ = 0;

namespace {

using nsProgrammaSettings::MainScreen;

constexpr int kOwnerPerson = 1;
constexpr int kResultOk = 1;
constexpr int kResultNext = 4;
constexpr int kQuestionDeleteFact = 3;
constexpr int kRememberYes = 6;
constexpr int kMatchReasonFactAdded = 2;
constexpr int kMatchReasonFactDeleted = 3;

int FactColumn(int col) {
  switch (col) {
    case 0: return MainScreen.FactColumn0Width;
    case 1: return MainScreen.FactColumn1Width;
    case 2: return MainScreen.FactColumn2Width;
    // Every other column gets the width of column 3; the caller here asks for 0 to 3 only.
    default: return MainScreen.FactColumn3Width;
  }
}

}  // namespace

void PersoonTabFeit::FillTabFeiten() {
  TTabSheet* tab = controls_.tab;
  if (!tab || !persoon) return;
  const auto facts = static_cast<uint32_t>(persoon->Feiten.size());
  tab->SetImageIndex(FactsTab::TabImage(nsOrvelinSettings::PreferencesScreen.ShowTabFact, facts));
  tab->SetCaption(FactsTab::Caption(facts, persoon->GetuigeBij.Count()));
}

int PersoonTabFeit::GetGrdFeitIndex() const {
  auto* grid = controls_.facts;
  // Row 0 is the header, so row 1 is fact 0. The header row and a missing grid both give -1, which
  // callers must reject.
  return grid ? grid->Row() - 1 : -1;
}

// Stores the four widths as they are now, gives the fifth column what is left, and then fills the
// grid again for the new widths.
void PersoonTabFeit::AdjustGrdFeitColumns() {
  auto* grid = controls_.facts;
  if (!grid || grid->ColCount() < 5) return;
  MainScreen.FactColumn0Width = grid->ColWidths(0);
  MainScreen.FactColumn1Width = grid->ColWidths(1);
  MainScreen.FactColumn2Width = grid->ColWidths(2);
  MainScreen.FactColumn3Width = grid->ColWidths(3);
  int used = grid->ScrollWidth();
  for (int col = 0; col < 4; ++col) used += FactColumn(col);
  // In a grid of 600 with a scroll bar of 17 and columns of 100, 120, 80 and 150, 467 is used and
  // 133 is left. When the columns need more than there is, the width becomes 0 and not negative.
  grid->SetColWidths(4, std::max(0, grid->Width() - used));
  if (persoon && persoon->PersoonNr != 0) persoon->VulGrid(static_cast<uint32_t>(TagCode(u"_FACT")), *grid);
}

void PersoonTabFeit::GrdFeitEndColumnSize(TObject*, int) { AdjustGrdFeitColumns(); }

// Lists who gets a new fact: the current person first, then the relatives ticked in the dialog.
// The caller makes sure that there is a person.
std::vector<uint32_t> PersoonTabFeit::FactPersons(const FeitInvoer& invoer) const {
  std::vector<uint32_t> persons{persoon->PersoonNr};
  if (invoer.Ouders)
    for (const PEREL& parent : persoon->Ouders) persons.push_back(parent.Persoon.Number);
  // The current person is already first in the list, so they are skipped here and don't get the
  // fact twice.
  if (invoer.Gezin)
    for (const PEREL& sibling : persoon->BroersEnZusters)
      if (sibling.Persoon.Number != persoon->PersoonNr) persons.push_back(sibling.Persoon.Number);
  if (invoer.Partner && !persoon->Partners.IsEmpty()) {
    const int row = controls_.partners ? controls_.partners->Row() : -1;
    // With two partners, a row of -1 or 2 falls back to index 0, which exists because an empty
    // list was ruled out above.
    const int index = row >= 0 && static_cast<uint32_t>(row) < persoon->Partners.Count() ? row : 0;
    persons.push_back(persoon->Partners[static_cast<uint32_t>(index)].Persoon.Number);
  }
  if (invoer.Kinderen)
    for (const PEREL& child : persoon->Kinderen) persons.push_back(child.Persoon.Number);
  return persons;
}

// Adds one fact per turn of the loop and goes on as long as the dialog answers with kResultNext.
void PersoonTabFeit::Feittoevoegen1Click(TObject*) {
  const FactsTab::DialogMaker maker = FactsTab::GetDialogMaker();
  if (!maker || !tree_ || !persoon || persoon->PersoonNr == 0) return;
  std::unique_ptr<FactDialog> dialog = maker(host_.PartOwner());
  const int selected = GetGrdFeitIndex();
  // A selected fact sets the kind the dialog opens with; without one the kind used last stays.
  if (!persoon->Feiten.empty() && selected >= 0 && static_cast<size_t>(selected) < persoon->Feiten.size()) {
    const FEIT& fact = persoon->Feiten[static_cast<size_t>(selected)];
    lastFactKind_ = fact.Kind;
    if (fact.Kind == FeitSoort::Categorie) {
      dialog->SetCategoryText(tree_->Teksten().Text(orvfCategorie, fact.Value));
      // The category is handed over as text here, so the index remembered from an earlier fact
      // must not be passed along with it.
      lastFactCategory_ = -1;
    }
  }
  // Keeps idle work from running behind the modal dialog.
  Application->OnIdle = nullptr;
  FeitInvoer previous;
  previous.Ouders = previous.Gezin = previous.Partner = previous.Kinderen = false;
  bool matchRelevant = false;
  int result = 0;
  do {
    // Each turn starts with an empty fact; only the kind, the category and the choice of relatives
    // come from the turn before.
    FeitInvoer invoer;
    invoer.Feit.Kind = lastFactKind_;
    invoer.CategorieIndex = lastFactCategory_;
    invoer.Nieuw = true;
    invoer.Ouders = previous.Ouders;
    invoer.Gezin = previous.Gezin;
    invoer.Partner = previous.Partner;
    invoer.Kinderen = previous.Kinderen;
    dialog->SetStamboom(tree_);
    dialog->SetFeit(invoer);
    result = dialog->ShowModal();
    // Any other answer stops without storing this entry. Facts from earlier turns stay, and the
    // match mark after the loop still covers them.
    if (result != kResultOk && result != kResultNext) break;
    // The dialog stores the fact's texts inside the change that adds the fact.
    tree_->Feiten().AddFactToPersons([&] {
      dialog->GetFeit(invoer);
      lastFactKind_ = invoer.Feit.Kind;
      lastFactCategory_ = invoer.CategorieIndex;
      previous = invoer;
      return StamboomFeiten::FactForPersons{invoer.Feit, FactPersons(invoer)};
    });
    // The callback above has filled `invoer` by now, so this test must stay after
    // AddFactToPersons.
    matchRelevant = matchRelevant || invoer.Feit.IsMatchRelevant();
    // Runs in each turn, so the window shows a fact before the next is entered. The person is
    // tested again afterwards, both to go on and to mark.
    host_.CommitAndRefresh(false, false, 1);
  } while (result == kResultNext && persoon);
  dialog.reset();
  // One mark is enough for the whole series, even if only one of its facts was relevant.
  if (matchRelevant && persoon) tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonFactAdded, false);
}

void PersoonTabFeit::FeitWijzigenClick(TObject*) {
  const FactsTab::DialogMaker maker = FactsTab::GetDialogMaker();
  if (!maker || !tree_ || !persoon || persoon->Feiten.empty()) return;
  const int index = GetGrdFeitIndex();
  // With the header selected no dialog opens, but the refresh at the end still runs, as it does
  // after Cancel.
  if (index >= 0 && static_cast<size_t>(index) < persoon->Feiten.size()) {
    FeitInvoer invoer;
    // A copy, so the person's list is not touched while the dialog is open.
    invoer.Feit = persoon->Feiten[static_cast<size_t>(index)];
    invoer.Nieuw = false;
    invoer.CategorieIndex = 0;
    std::unique_ptr<FactDialog> dialog = maker(host_.PartOwner());
    dialog->SetStamboom(tree_);
    dialog->SetFeit(invoer);
    Application->OnIdle = nullptr;
    // In read-only mode the dialog answers Cancel to OK: the fact is only shown.
    if (dialog->ShowModal() == kResultOk && !ExclusiveAccess.load())
      tree_->Feiten().UpdateFactFrom([&] {
        // Read inside the change, as when adding, so that what the dialog stores falls under that
        // same change.
        dialog->GetFeit(invoer);
        return invoer.Feit;
      });
  }
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonTabFeit::FeitVerwijderenClick(TObject*) {
  // Read-only mode is tested before the question, so nobody is asked about a deletion that can't
  // take place.
  if (!tree_ || !persoon || persoon->Feiten.empty() || ExclusiveAccess.load()) return;
  const int index = GetGrdFeitIndex();
  if (index < 0 || static_cast<size_t>(index) >= persoon->Feiten.size()) return;
  if (!AskQuestionRememberedMode(kQuestionDeleteFact, kRememberYes, u"Feit verwijderen?")) return;
  // Copied because the fact is still needed after DeleteFeit, for the match test, when the list
  // may no longer hold it.
  const FEIT fact = persoon->Feiten[static_cast<size_t>(index)];
  tree_->Feiten().DeleteFeit(persoon->PersoonNr, kOwnerPerson, fact.Number);
  if (fact.IsMatchRelevant()) tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonFactDeleted, false);
  host_.CommitAndRefresh(false, false, 1);
}
