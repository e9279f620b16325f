// The tab "Feiten" of the person window: its caption and image, the facts grid's columns, and the
// commands that add, change and delete a fact through the fact dialog.
#include "app/mainwindow/PersoonPanel.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "model/PersonComplete.h"
#include "personeditor/FactsTab.h"
#include "platform/runtime/ReaderWriterLock.h"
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

// Static, so the last kind and category chosen are kept from one dialog to the next, also when
// another person is shown.
int PersoonPanel::lastFactKind_ = -1;
int PersoonPanel::lastFactCategory_ = 0;

namespace {

using nsProgrammaSettings::MainScreen;

constexpr int kOwnerPerson = 1;
constexpr int kResultOk = 1;
constexpr int kResultNext = 4;
constexpr int kQuestionDeleteFact = 3;
constexpr int kRememberYes = 6;
constexpr int kMatchReasonFactAdded = 2;
constexpr int kMatchReasonFactDeleted = 3;

// Any column but 0, 1 and 2 gets the width of column 3; the caller asks for 0 to 3 only.
int FactColumn(int col) {
  switch (col) {
    case 0: return MainScreen.FactColumn0Width;
    case 1: return MainScreen.FactColumn1Width;
    case 2: return MainScreen.FactColumn2Width;
    default: return MainScreen.FactColumn3Width;
  }
}

}  // namespace

void PersoonPanel::FillTabFeiten() {
  TTabSheet* tab = controls_.factsTab;
  if (!tab || !persoon) return;
  const auto facts = static_cast<uint32_t>(persoon->Feiten.size());
  tab->SetImageIndex(FactsTab::TabImage(nsOrvelinSettings::PreferencesScreen.ShowTabFact, facts));
  tab->SetCaption(FactsTab::Caption(facts, persoon->GetuigeBij.Count()));
}

// Turns the grid row into an index in Feiten: row 1 is fact 0. Row 0 or a missing grid gives -1,
// and an index can lie past the last fact, so callers check both ends.
int PersoonPanel::GetGrdFeitIndex() const {
  auto* grid = late_.facts;
  return grid ? grid->Row() - 1 : -1;
}

// Stores the widths of the first four columns in the settings and gives the fifth what is left.
// With a grid of 600, a scroll width of 20 and columns totalling 380, `used` is 400 and the fifth
// column gets 200. If nothing is left it gets 0, not a negative width.
void PersoonPanel::AdjustGrdFeitColumns() {
  auto* grid = late_.facts;
  if (!grid || grid->ColCount() < 5) return;
  MainScreen.FactColumn0Width = grid->ColWidths(0);
  MainScreen.FactColumn1Width = grid->ColWidths(1);
  MainScreen.FactColumn2Width = grid->ColWidths(2);
  MainScreen.FactColumn3Width = grid->ColWidths(3);
  int used = grid->ScrollWidth();
  for (int col = 0; col < 4; ++col) used += FactColumn(col);
  grid->SetColWidths(4, std::max(0, grid->Width() - used));
  if (persoon && persoon->PersoonNr != 0) persoon->VulGrid(static_cast<uint32_t>(TagCode(u"_FACT")), *grid);
}

void PersoonPanel::GrdFeitEndColumnSize(TObject*, int) { AdjustGrdFeitColumns(); }

// Expects a loaded tree and person, and runs inside the write lock that Feittoevoegen1Click holds,
// so the relatives' facts belong to the same change as the person's own.
void PersoonPanel::AddFactToRelatives(const FeitInvoer& invoer) {
  auto add = [&](uint32_t person) {
    // Each relative gets a separate copy with its number cleared, so no copy carries the number of
    // another fact and `invoer` stays as it was.
    FEIT copy = invoer.Feit;
    copy.Number = 0;
    stamboom->Feiten().AddFeit(person, kOwnerPerson, copy, true);
  };
  if (invoer.Ouders)
    for (const PEREL& parent : persoon->Ouders) add(parent.Persoon.Number);
  // The person is skipped if the sibling list holds them too, since their own fact has already
  // been added.
  if (invoer.Gezin)
    for (const PEREL& sibling : persoon->BroersEnZusters)
      if (sibling.Persoon.Number != persoon->PersoonNr) add(sibling.Persoon.Number);
  // Only one partner gets the fact: the one at the grid's row, or the first when the row is out of
  // range. With two partners, row 1 picks the second, while -1 or 2 picks the first.
  if (invoer.Partner && !persoon->Partners.IsEmpty()) {
    const int row = host_.PartnerGridRow();
    const int index = row >= 0 && static_cast<uint32_t>(row) < persoon->Partners.Count() ? row : 0;
    add(persoon->Partners[static_cast<uint32_t>(index)].Persoon.Number);
  }
  if (invoer.Kinderen)
    for (const PEREL& child : persoon->Kinderen) add(child.Persoon.Number);
}

// Stores one fact per round and shows the dialog again as long as it is closed with kResultNext.
// The selected fact, if there is one, supplies the starting kind; otherwise the last kind used
// stands.
void PersoonPanel::Feittoevoegen1Click(TObject*) {
  const FactsTab::DialogMaker maker = FactsTab::GetDialogMaker();
  if (!maker || !stamboom || !persoon || persoon->PersoonNr == 0) return;
  std::unique_ptr<FactDialog> dialog = maker(host_.PartOwner());
  const int selected = GetGrdFeitIndex();
  if (!persoon->Feiten.empty() && selected >= 0 && static_cast<size_t>(selected) < persoon->Feiten.size()) {
    const FEIT& fact = persoon->Feiten[static_cast<size_t>(selected)];
    lastFactKind_ = fact.Kind;
    if (fact.Kind == FeitSoort::Categorie) {
      dialog->SetCategoryText(stamboom->Teksten().Text(orvfCategorie, fact.Value));
      // The category is handed over as text here, so the index remembered from an earlier fact is
      // dropped.
      lastFactCategory_ = -1;
    }
  }
  // The idle handler is taken off first, because the message loop of the modal dialog could
  // otherwise run it while the dialog is open.
  Application->OnIdle = nullptr;
  FeitInvoer previous;
  // The choices of relatives start switched off at each command and carry over only between rounds
  // of the same dialog.
  previous.Ouders = previous.Gezin = previous.Partner = previous.Kinderen = false;
  bool matchRelevant = false;
  int result = 0;
  do {
    FeitInvoer invoer;
    invoer.Feit.Kind = lastFactKind_;
    invoer.CategorieIndex = lastFactCategory_;
    invoer.Nieuw = true;
    invoer.Ouders = previous.Ouders;
    invoer.Gezin = previous.Gezin;
    invoer.Partner = previous.Partner;
    invoer.Kinderen = previous.Kinderen;
    dialog->SetStamboom(stamboom);
    dialog->SetFeit(invoer);
    result = dialog->ShowModal();
    // Any other result ends the loop without storing this round; facts stored in earlier rounds
    // remain.
    if (result != kResultOk && result != kResultNext) break;
    {
      // The fact's texts and records are one change of the tree: written whole, or kept whole in
      // memory when the disk refuses it.
      WriteLock change(stamboom->GetLock());
      dialog->GetFeit(invoer);
      lastFactKind_ = invoer.Feit.Kind;
      lastFactCategory_ = invoer.CategorieIndex;
      previous = invoer;
      invoer.Feit.Number = 0;
      stamboom->Feiten().AddFeit(persoon->PersoonNr, kOwnerPerson, invoer.Feit, true);
      // Remembers whether at least one round stored a relevant fact, so the person is marked once
      // after the loop instead of at each fact.
      matchRelevant = matchRelevant || invoer.Feit.IsMatchRelevant();
      AddFactToRelatives(invoer);
    }
    // Comes after the block above has released the write lock. The refresh may change the current
    // person, which is why the loop condition tests `persoon` again.
    host_.CommitAndRefresh(false, false, 1);
  } while (result == kResultNext && persoon);
  dialog.reset();
  if (matchRelevant && persoon) stamboom->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonFactAdded, false);
}

// With facts present but none selected, no dialog opens and only the refresh at the end runs.
void PersoonPanel::FeitWijzigenClick(TObject*) {
  const FactsTab::DialogMaker maker = FactsTab::GetDialogMaker();
  if (!maker || !stamboom || !persoon || persoon->Feiten.empty()) return;
  const int index = GetGrdFeitIndex();
  if (index >= 0 && static_cast<size_t>(index) < persoon->Feiten.size()) {
    FeitInvoer invoer;
    // The dialog works on a copy, so cancelling leaves the loaded fact untouched. The copy keeps
    // its number, unlike a new fact, whose number is cleared before it is stored.
    invoer.Feit = persoon->Feiten[static_cast<size_t>(index)];
    invoer.Nieuw = false;
    invoer.CategorieIndex = 0;
    std::unique_ptr<FactDialog> dialog = maker(host_.PartOwner());
    dialog->SetStamboom(stamboom);
    dialog->SetFeit(invoer);
    Application->OnIdle = nullptr;
    // In read-only mode the dialog answers Cancel to OK: the fact is only shown.
    if (dialog->ShowModal() == kResultOk && !ExclusiveAccess.load()) {
      WriteLock change(stamboom->GetLock());
      dialog->GetFeit(invoer);
      stamboom->Feiten().UpdateFeit(invoer.Feit);
    }
  }
  host_.CommitAndRefresh(false, false, 1);
}

// Read-only mode and a missing selection are ruled out before the question, so the user is not
// asked about a deletion that cannot happen.
void PersoonPanel::FeitVerwijderenClick(TObject*) {
  if (!stamboom || !persoon || persoon->Feiten.empty() || ExclusiveAccess.load()) return;
  const int index = GetGrdFeitIndex();
  if (index < 0 || static_cast<size_t>(index) >= persoon->Feiten.size()) return;
  if (!AskQuestionRememberedMode(kQuestionDeleteFact, kRememberYes, u"Feit verwijderen?")) return;
  // A copy, because the fact is still needed after DeleteFeit to decide on the match mark, and a
  // reference into the list might no longer hold then.
  const FEIT fact = persoon->Feiten[static_cast<size_t>(index)];
  stamboom->Feiten().DeleteFeit(persoon->PersoonNr, kOwnerPerson, fact.Number);
  if (fact.IsMatchRelevant()) stamboom->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonFactDeleted, false);
  host_.CommitAndRefresh(false, false, 1);
}
