// The main window: construction, activation, and the change of the current person.
#include "ui/main/sFrmPersoon.h"

#include "core/ExclusiveAccess.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "ui/ControlsBijwerken.h"
#include "ui/sFrmVenster.h"

// Builds the main window, wires its events, and moves it from one current person to another. Edits
// reach the person through CommitVeld, which the methods here call before they replace or reload
// that person or when the window loses activation. After a change of person or a reload,
// VensterOpbouwen rebuilds the view. The flag noFieldEntered links these steps: a commit sets it,
// and further commits are refused until it is cleared. This global points to the first main window
// made and becomes null when that one is destroyed.
TFrmPersoon* FrmPersoon = nullptr;

namespace {

// The five commands whose keys belong to a text field while one has the focus.
constexpr const char* kFieldKeyItems[] = {"MenuVensterGanaarVorige", "MenuVensterGanaarReferentie",
                                          "MenuVensterGanaarVolgende", "ToonVorigGekoppeldBestand",
                                          "ToonVolgendGekoppeldBestand"};

}  // namespace

// The controls are built first and the form's events attached last, so that events raised during
// construction do not reach handlers that expect a finished window. CreatePersonList follows the
// panels because the list is placed in PnlLinks.
TFrmPersoon::TFrmPersoon(TComponent* owner) : OrvelinForm(owner) {
  SetName(u"FrmPersoon");
  SetCaption(u"Geen stamboom open");
  HelpContext = 10000000;
  KeyPreview = true;
  SetClientWidth(1109);
  SetClientHeight(673);
  // The tree finder starts from an empty condition on its own rubric.
  zoekConditie.Rubriek = -980;
  zoekConditie.Operator = -983;
  zoekConditie.Token = -1991;
  BuildImages();
  BuildActions();
  BuildMainMenu();
  BuildPopupMenus();
  BuildPanels();
  BuildToolBars();
  BuildPageMain();
  BuildDockPanels();
  BuildStatusBar();
  ConnectHandlers();
  CreatePersonList();
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
  OnKeyPress = [this](TObject* sender, char16_t& key) { FormKeyPress(sender, key); };
  OnResize = [this](TObject* sender) { SplitLeftRightMoved(sender); };
  if (!FrmPersoon) FrmPersoon = this;
}

TFrmPersoon::~TFrmPersoon() {
  // The workers stop first, as they may still use the tree and the person deleted below.
  StopWorkers();
  if (FrmVensters) {
    FrmVensters->SetVensterMenu(nullptr);
    FrmVensters->Unregister(this);
  }
  // The person goes before the tree it was constructed on. Either may be null, which delete
  // accepts.
  delete persoon;
  delete stamboom;
  if (FrmPersoon == this) FrmPersoon = nullptr;
}

// The person list fills the left panel without its tool bar and status bar; going to a person
// from it makes that person current here, with history.
void TFrmPersoon::CreatePersonList() {
  // The panel owns the list and frees it. The tree is still null when the constructor calls this,
  // so the list starts without one.
  PersonList = new TcmpPersonenlijst(PnlLinks, stamboom, false);
  PersonList->SetParent(PnlLinks);
  PersonList->SetAlign(alClient);
  PersonList->ControlBar1->Hide();
  PersonList->StatusBar->Hide();
  PersonList->OnGotoPersoon = [this](uint32_t person) { GotoPersoon(person, true); };
  PersonList->OnShowMain = [this] { Show(); };
}

void TFrmPersoon::FormCreate(TObject*) {
  Application->OnHint = [this](TObject* sender) { DoHint(sender); };
  Application->OnEndSession = [this](TObject*) { SessionEnd(); };
  if (PnlLinks) PnlLinks->Hide();
  if (PnlAlignRechts) PnlAlignRechts->Hide();
  Application->OnIdle = nullptr;
  if (PageMain && PageMain->PageCount() > 0) {
    PageMain->SetActivePageIndex(0);
    // The page at index 2 exists only when there are more than two pages, hence the count test.
    if (PageMain->PageCount() > 2) PageMain->Pages(2)->SetTabVisible(false);
  }
  if (auto* huwelijk = Comp<TPageControl>("PageHuwelijk")) {
    if (auto* sheet = Comp<TTabSheet>("TabTHHKHuwelijk")) huwelijk->SetActivePage(sheet);
  }
  if (auto* taal = Comp<TMenuItem>("MenuTaal")) taal->SetVisible(false);
  if (auto* online = Comp<TTabSheet>("TabOnlineInformatie")) online->SetTabVisible(nsOrvelin::HiddenSwitchActive);
  // Chosen again after the tabs were hidden, so that the window starts on the first page whatever
  // those changes did to the selection.
  if (PageMain && PageMain->PageCount() > 0) PageMain->SetActivePageIndex(0);
}

void TFrmPersoon::FormActivate(TObject*) {
  UpdateInterface();
  // Lets CommitVeld work again after the commit made at deactivation had blocked it.
  noFieldEntered = false;
}

void TFrmPersoon::FormDeactivate(TObject*) {
  // The field being edited may never get an exit event when the whole window loses activation, so
  // its value is committed here.
  CommitVeld(ActiveControl());
  for (const char* name : kFieldKeyItems)
    if (auto* item = Comp<TMenuItem>(name)) item->SetShortCut(scNone);
  Application->OnIdle = nullptr;
}

void TFrmPersoon::GotoPersoon(uint32_t personNumber, bool pushHistory) {
  if (!stamboom) return;
  // Must come before the person is deleted: the edit belongs to the person being left, and
  // CommitVeld writes it there.
  CommitVeld(ActiveControl());
  // Going from person 5 to person 9 with history puts 5 on the back list and empties the forward
  // list. Without a current person, or with number 0, both lists stay as they are.
  if (persoon && persoon->PersoonNr != 0 && pushHistory) {
    historyForward.clear();
    historyBack.push_back(persoon->PersoonNr);
  }
  delete persoon;
  // Null while the new person is made: if its constructor throws, no pointer to the deleted person
  // remains for the destructor to delete again.
  persoon = nullptr;
  persoon = new PersonComplete(stamboom, personNumber, true);
  VensterOpbouwen(true, true, 1);
}

void TFrmPersoon::CommitAndRefresh(bool datesChanged, bool follow, int matchReason) {
  CommitVeld(ActiveControl());
  // Set even without a current person, since it depends on the tree and on the command being
  // available.
  if (auto* materiaal = Comp<TAction>("ActVensterMateriaal"); materiaal && stamboom)
    materiaal->SetEnabled(stamboom->MateriaalLijst.Count() > 0 && IsCommandAvailable(u"ActVensterMateriaal"));
  if (!persoon) return;
  // Loaded after the commit above, so that a pending edit is handed over before the person's data
  // is loaded again.
  persoon->Load(datesChanged);
  VensterOpbouwen(datesChanged, follow, matchReason);
}

// Hands the value of one field to the current person if it differs from the value at entry, and
// answers whether it did. Without a tree or person, during exclusive access, or after a commit
// that already took place, it does nothing.
bool TFrmPersoon::CommitVeld(TObject* sender) {
  if (!sender || noFieldEntered || ExclusiveAccess.load() || !stamboom || !persoon) return false;
  auto* component = dynamic_cast<TComponent*>(sender);
  // Field controls are known by a name starting with an underscore. UnicodeString counts from 1,
  // so [1] is the first character, and the empty name must be ruled out before it is read. The
  // whole name, underscore included, serves as the field's tag.
  if (!component || component->Name().IsEmpty() || component->Name()[1] != u'_') return false;
  const UnicodeString tag = component->Name();
  bool changed = false;
  if (auto* edit = dynamic_cast<TEdit*>(component)) {
    const UnicodeString text = edit->Text().Trim();
    changed = text != entryText;
    if (changed) persoon->SetTekstVeld(tag, text);
  } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
    const UnicodeString text = memo->Text().Trim();
    changed = text != entryText;
    if (changed) persoon->SetTekstVeld(tag, text);
  } else if (auto* combo = dynamic_cast<TComboBox*>(component)) {
    // No selection, -1, becomes 4294967295 here; the value at entry must be held in the same
    // unsigned form for the comparison to work.
    const uint32_t value = static_cast<uint32_t>(combo->ItemIndex());
    changed = value != entryValue;
    if (changed) persoon->SetGetalVeld(tag, value);
  } else if (auto* check = dynamic_cast<TCheckBox*>(component)) {
    const uint32_t value = check->Checked() ? 1 : 0;
    changed = value != entryValue;
    if (changed) persoon->SetVeld(tag, value != 0);
  }
  // Set even when nothing changed. A second commit of the same field would otherwise compare with
  // the old entry value and store the text again.
  noFieldEntered = true;
  return changed;
}

void TFrmPersoon::ScaleControls() {
  // The person panel and the tabs are laid out in code, not scaled proportionally.
}

void TFrmPersoon::ScaleClientSize() {}

// The given component is ignored: the state of the whole interface is worked out anew.
void TFrmPersoon::ApplyReadOnly(TComponent*) { UpdateInterface(); }
