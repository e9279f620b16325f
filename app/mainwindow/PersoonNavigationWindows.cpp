// The main window's navigation commands: the history, the moves through the person list and to the
// parents, the summary card, the person list and the window list.
#include "app/mainwindow/PersoonNavigation.h"

#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/TreeFileCommands.h"
#include "ui/sFrmPersonenlijst.h"
#include "ui/sFrmSamenvatting.h"

void PersoonNavigation::ButPrevOudClick(TObject*) { StepHistory(true); }

void PersoonNavigation::ButNextClick(TObject*) { StepHistory(false); }

void PersoonNavigation::ActGotoVorigePersoonExecute(TObject*) { GotoViewNeighbour(-1); }

void PersoonNavigation::ActGotoVolgendePersoonExecute(TObject*) { GotoViewNeighbour(1); }

void PersoonNavigation::GotoViewNeighbour(int step) {
  if (!tree_ || !persoon) return;
  objPersonenLijst& list = tree_->Personen().List();
  PERSOON_REC* record = tree_->Personen().FindPersoonInLijst(persoon->PersoonNr);
  if (!record || !list.IsInFilter(persoon->PersoonNr)) return;
  const int position = list.GetPositie(record) + step;
  if (position < 0 || position >= static_cast<int>(list.CountView())) return;
  host_.GotoPersoon(list.GetViewItem(static_cast<uint32_t>(position))->Number, true);
}

void PersoonNavigation::ActGotoVaderExecute(TObject*) { GotoRelative('V'); }

void PersoonNavigation::ActGotoMoederExecute(TObject*) { GotoRelative('M'); }

void PersoonNavigation::MenuVensterSamenvattingClick(TObject*) {
  if (!tree_ || !persoon) return;
  // A card of its own, not registered here; it frees itself when closed.
  auto* card = CreateForm<TFrmSamenvatting>(host_.PartOwner(), true);
  card->ShowPersoonDefault(5, 5, persoon->PersoonNr, Application->OnIdle, tree_);
}

void PersoonNavigation::MenuVensterPersonenlijstClick(TObject*) {
  if (!tree_) return;
  constexpr uint32_t kPersonListKind = 2;
  host_.CommitEditedField();
  TcmpPersonenlijst* list = nullptr;
  TForm* window = nullptr;
  if (Form* entry = nsOrvelin::OpenWindows.Get(kPersonListKind)) {
    window = entry->Window;
    list = dynamic_cast<TcmpPersonenlijst*>(window->FindComponent(u"cmpPersonenlijst"));
  } else {
    window = CreateForm<TFrmPersonen>(host_.PartOwner(), tree_);
    list = new TcmpPersonenlijst(window, tree_, false);
    list->SetName(u"cmpPersonenlijst");
    list->SetParent(window);
    list->SetAlign(alClient);
    // The person-list window's list offers the selection menu on its person rows.
    list->SetSelectionMode(true);
    list->OnGotoPersoon = [this](uint32_t person) { host_.GotoPersoon(person, true); };
    list->OnShowMain = [this] { host_.ShowWindow(); };
    // The window's activation gives its list the idle slot (the hover card) and the search focus;
    // its hide takes the search fields away and keeps the widths.
    window->OnActivate = [window, list, previous = window->OnActivate](TObject* sender) {
      if (previous) previous(sender);
      if (window->Visible()) list->Activate();
    };
    window->OnHide = [list, previous = window->OnHide](TObject* sender) {
      if (previous) previous(sender);
      list->Deactivate();
    };
    // The keys of the list make its row's person the current one; Ctrl+T bookmarks that person
    // here as it does in the main window.
    window->OnKeyDown = [this, previous = window->OnKeyDown](TObject* sender, uint16_t& key, TShiftState shift) {
      if (key == 'T' && shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && !shift.Contains(ssShift)) {
        key = 0;
        bookmarks_.MenuPersoonMaakTabClick(nullptr);
        return;
      }
      if (previous) previous(sender, key, shift);
    };
    nsOrvelin::OpenWindows.Add(new Form(kPersonListKind, window));
  }
  if (list) list->Refresh(persoon ? tree_->Personen().FindPersoonInLijst(persoon->PersoonNr) : nullptr);
  window->Show();
}
