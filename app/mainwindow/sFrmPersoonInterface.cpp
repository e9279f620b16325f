// The main window follows the tree, the current person and the read-only mode.
#include <cctype>

#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "ui/ControlsBijwerken.h"
#include "ui/TreeWindowLink.h"
#include "ui/sFrmVenster.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonWindows.h"
#include "app/mainwindow/PersoonStatusBar.h"
#include "app/mainwindow/InterfaceRules.h"
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonChecks.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTabDebug.h"
#include "app/mainwindow/PersoonTabFeit.h"
#include "app/mainwindow/PersoonTabDiversen.h"
#include "app/mainwindow/PersoonTabGeboorte.h"
#include "app/mainwindow/PersoonTabOverlijden.h"
#include "app/mainwindow/PersoonTabRelatie.h"
#include "app/mainwindow/PersoonRepair.h"
#include "app/mainwindow/PersoonStartPage.h"

namespace {

// Brings the window in line with the tree, the current person and the read-only mode.
// VensterOpbouwen does the full rebuild: fields, grids, tabs, then UpdateInterface for menus and
// panels. UpdateInterface can also run alone when just the mode changes. Enabling and visibility
// go in two steps: the Gather methods collect plain inputs, rule functions turn them into
// ControlState lists, and ApplyStates sets them by component name. SetGeenStamboom takes the tree
// away, stopping the workers that read it first.
constexpr int kReferenceHeld = -1073741823;

// The bookmark tab of a person, or null.
TTabSheet* PersonTab(TPageControl* tabs, uint32_t person) {
  // A page belongs to the person whose number is in its Tag.
  if (!tabs) return nullptr;
  for (int i = 0; i < tabs->PageCount(); ++i)
    if (static_cast<uint32_t>(tabs->Pages(i)->Tag) == person) return tabs->Pages(i);
  return nullptr;
}

// The result points into the settings' own list, so it holds until that list changes. Null means
// the person has no bookmark.
const Bladwijzer* FindBookmark(const StamboomSettings& settings, uint32_t person) {
  for (const Bladwijzer& bookmark : settings.Bladwijzers)
    if (bookmark.GetPersoonNr() == person) return &bookmark;
  return nullptr;
}

// The name may belong to a popup menu or to an item with a submenu; both are tried, and an unknown
// name counts as 0.
int MenuItemCount(const TFrmPersoon& window, const char* name) {
  if (auto* menu = window.Comp<TPopupMenu>(name)) return menu->Items()->Count();
  if (auto* item = window.Comp<TMenuItem>(name)) return item->Count();
  return 0;
}

// A check box that does not exist counts as not checked.
bool IsChecked(const TFrmPersoon& window, const char* name) {
  if (auto* check = window.Comp<TCheckBox>(name)) return check->Checked();
  return false;
}

// The title: the settings profile, the tree with its size and mode, the person and its number.
void FillCaption(TFrmPersoon& window) {
  UnicodeString caption;
  const UnicodeString profile = nsProgrammaSettings::GetIniFileTitle();
  // The profile shows when there is more than one and it is not the default: a second profile
  // titled Test gives "[Test] " in front.
  if (CountSettingsProfiles() > 1 && profile.LowerCase() != u"orvelin")
    caption += u"[" + profile + u"] ";
  Stamboom* tree = window.Tree();
  // Leaves the title as it is; SetGeenStamboom writes the one for a window without a tree.
  if (!tree) return;
  caption += tree->GetMap() + tree->GetBestandsnaam();
  caption += u" (" + IntToStr(tree->Personen().List().Count()) + u" personen)";
  // Exclusive access with an owner thread is a job that holds the tree for a while, so the title
  // names the mode just when no thread owns it.
  if (ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0) caption += u" [" + Tr(u"Alleen-lezen-modus") + u"]";
  // The names as the fields show them (filled just before); a person without them adds no dash.
  auto field = [&window](const char* tag) {
    auto* edit = window.Comp<TEdit>(tag);
    return edit ? edit->Text() : UnicodeString();
  };
  UnicodeString names = field("_NAMEFIRS");
  if (!field("_NAMEPREF").IsEmpty()) names += u" " + field("_NAMEPREF");
  names += u" " + field("_SURN");
  // With all three fields empty, names is still one space, so it is trimmed before the test.
  if (!names.Trim().IsEmpty()) caption += u" - " + names;
  const PersonComplete* persoon = window.Person();
  if (persoon && persoon->PersoonNr != 0) {
    const int64_t r = persoon->Persoon.GetReferentieNummer();
    // A reference number of -12 shows as [12]. Values at or below kReferenceHeld show as dots, and
    // of the others the reference person gets [1] while the rest get nothing.
    if (r < 0 && r > kReferenceHeld)
      caption += u" [" + IntToStr(-r) + u"]";
    else if (r <= kReferenceHeld)
      caption += u" [...]";
    else if (tree->GetSettings().Reference == persoon->PersoonNr)
      caption += u" [1]";
  }
  window.SetCaption(caption);
}

}  // namespace

// Rebuilds the whole window for the current tree and person. The order matters: FillCaption,
// called from FillInterface, reads the name from the edit fields that FillVelden has just filled.
void TFrmPersoon::VensterOpbouwen(bool resetKinship, bool follow, int matchReason) {
  // Once the session is ending the window is not rebuilt any more.
  if (nsOrvelin::SessionEnding) return;
  if (nsOrvelin::TestDiagnostics && tree_ && persoon)
    Stamboom::Log(u"Venster opbouwen: start (persoon " + IntToStr(persoon->PersoonNr) + u")");
  {
    // Lives until the end of this block, so the fills and UpdateInterface all run within it and
    // the closing log lines after it.
    ControlsBijwerkenScope filling;
    FillVelden(this);
    RelativeGrids().FillGrids();
    FillInterface(resetKinship, follow, matchReason);
    TabDebug().Fill();
    UpdateInterface();
    if (tree_ && persoon) {
      // Under exclusive access the person file answers 0, which must not become the stored count.
      if (!ExclusiveAccess.load())
        tree_->GetStamboomRecord().PersonCount = tree_->Personen().PersonRecords().Count();
    }
  }
  if (nsOrvelin::TestDiagnostics && tree_) {
    Stamboom::Log(u"Venster opbouwen: gereed");
    Stamboom::Log(u"------------------------------");
  }
}

void TFrmPersoon::FillInterface(bool resetKinship, bool follow, int matchReason) {
  if (auto* note = Comp<TMenuItem>("MitToonNotitie")) note->SetChecked(nsOrvelinSettings::PreferencesScreenMain.ShowNote);
  FillCaption(*this);
  // Restarting the relatives search is left to the caller's flag, so a rebuild for the same person
  // can keep the results it has.
  if (resetKinship && persoon) Kinship().StartVerwanten(persoon->Opgeslagen);
  const bool showList = nsOrvelinSettings::PreferencesScreenMain.ShowPersons;
  if (PnlLinks) PnlLinks->SetVisible(showList);
  if (Splitter2) {
    Splitter2->SetVisible(showList);
    // Puts the splitter at the panel's right edge: a panel at 0 that is 200 wide puts it at 200.
    if (showList && PnlLinks) Splitter2->SetLeft(PnlLinks->Left() + PnlLinks->Width());
  }
  if (showList && PersonList && tree_ && persoon) {
    const PERSOON_REC* current = tree_->Personen().FindPersoonInLijst(persoon->PersoonNr);
    PersonList->Refresh(current);
  }
  Windows().FollowInPersonListWindow();
  Windows().RefreshCalendar();
  Panel().FillPersoonPanel();
  // The tabs Persoon, Geboorte, Huwelijk, Overlijden, Verwanten and Groepen and the online tab fill
  // in their order here.
  if (persoon) {
    Material().FillTabPersoon(follow);
    TabGeboorte().FillTabGeboorte();
    TabRelatie().FillTabRelatie();
    TabOverlijden().FillTabOverlijden();
    Groepen().FillTabGroepen();
  }
  // Filled without a person too, unlike the tabs around it.
  TabFeit().FillTabFeiten();
  if (persoon) TabDiversen().FillTabDiversen();
  OnlineResult().ShowMatchResult(matchReason);
  Status().FillStatusBar();
}

// Takes one snapshot of the state that the interface rules decide on. It must work with no tree
// and no person, so each pointer is tested before it is used.
InterfaceInputs TFrmPersoon::GatherInterfaceInputs() const {
  InterfaceInputs in;
  in.tree = tree_ != nullptr;
  in.loaded = tree_ && tree_->IsOpen();
  in.persons = tree_ && tree_->Personen().List().Count() > 0;
  in.readOnly = ExclusiveAccess.load();
  // A damaged tree does not count as such while a thread owns the exclusive access.
  in.damaged = tree_ && tree_->IsOpenedDamaged() && ExclusiveOwnerThread == 0;
  in.checking = tree_ && tree_->FormatChecksRunning();
  in.diag = nsOrvelin::TestDiagnostics;
  in.monitor = nsOrvelin::ShowMatchMonitor;
  in.online = nsOrvelin::OnlineMatchingState != nsOrvelin::kMatchingNotInUse;
  in.reference = tree_ && tree_->GetSettings().Reference != 0;
  in.modified = tree_ && tree_->IsModified();
  in.bookmarkTabs = pagTabPersoon && pagTabPersoon->PageCount() > 0;
  in.person = persoon && persoon->PersoonNr != 0;
  // The test on in.person comes first because it also guards the use of persoon.
  in.onlineResult = in.person && PersonComplete::GetOnlineResultaat(persoon->Match) != 0;
  return in;
}

// Needs both a tree and a person, as it uses them untested; UpdatePersoonMenus checks that before
// calling.
PersonInputs TFrmPersoon::GatherPersonInputs() const {
  PersonInputs p;
  const PersonComplete& person = *persoon;
  p.readOnly = ExclusiveAccess.load();
  p.reference = tree_->GetSettings().Reference != 0;
  p.excludedFromCheck = IsChecked(*this, "_EXCLVERI");
  TTabSheet* tab = PersonTab(pagTabPersoon, person.PersoonNr);
  p.hasBookmarkTab = tab != nullptr;
  // The bookmark and its tab are looked up separately: the first is stored in the tree's settings,
  // the second is a page in this window.
  if (const Bladwijzer* bookmark = FindBookmark(tree_->GetSettings(), person.PersoonNr))
    p.bookmarkLocked = bookmark->GetLock();
  // The active tab can belong to someone other than the current person, so its lock is looked up
  // by its own Tag.
  if (pagTabPersoon && pagTabPersoon->ActivePage()) {
    const auto active = static_cast<uint32_t>(pagTabPersoon->ActivePage()->Tag);
    if (const Bladwijzer* bookmark = FindBookmark(tree_->GetSettings(), active))
      p.activeBookmarkLocked = bookmark->GetLock();
  }
  p.hasFacts = !person.Feiten.empty();
  TTabSheet* shown = PageMain ? PageMain->ActivePage() : nullptr;
  p.factTabShown = shown && shown == Comp<TTabSheet>("TabFeit");
  p.personTabShown = shown && shown == Comp<TTabSheet>("TabPersoon");
  p.materialCount = static_cast<int>(person.GetAantalMateriaal());
  p.materialIndex = person.GetMateriaalIndex();
  p.hasParents = !person.Ouders.IsEmpty();
  p.hasPartners = !person.Partners.IsEmpty();
  p.hasChildren = !person.Kinderen.IsEmpty();
  PersonComplete& writable = *persoon;
  p.childless = writable.VlagVeld(false, u"_CHILLESS", false);
  p.noRelation = writable.VlagVeld(false, u"_RELALESS", false);
  p.fatherMenuItems = MenuItemCount(*this, "PupGotoVader");
  p.motherMenuItems = MenuItemCount(*this, "PupGotoMoeder");
  p.familyMenuItems = MenuItemCount(*this, "PupGotoGezin");
  p.familyMenu2Items = MenuItemCount(*this, "PupGotoGezin2");
  p.sex = person.Persoon.Sex;
  p.historyBack = !historyBack.empty();
  p.historyForward = !historyForward.empty();
  // The position is -1 for a person the filter hides. Without a record in the list the field keeps
  // its initial value.
  if (PERSOON_REC* record = tree_->Personen().FindPersoonInLijst(person.PersoonNr))
    p.viewPosition =
        tree_->Personen().List().IsInFilter(person.PersoonNr) ? tree_->Personen().GetPersoonIndex(record) : -1;
  p.viewCount = static_cast<int>(tree_->Personen().List().CountView());
  p.inquiry[0] = IsChecked(*this, "_INQUVAR1");
  p.inquiry[1] = IsChecked(*this, "_INQUVAR2");
  p.inquiry[2] = IsChecked(*this, "_INQUVAR3");
  p.ownColour = IsChecked(*this, "_PERSCOLO");
  return p;
}

// Applies the rules' outcome by component name. Names without a component are skipped, and a
// property without a value is left as it was.
void TFrmPersoon::ApplyStates(const std::vector<ControlState>& states) {
  for (const ControlState& state : states) {
    const UnicodeString name(state.name);
    TComponent* component = FindComponent(name);
    if (!component) continue;
    // Tab sheets come first and leave the loop step here: their visibility is that of the tab, set
    // with SetTabVisible, and they do not go through SetCommandEnabled.
    if (auto* sheet = dynamic_cast<TTabSheet*>(component)) {
      if (state.visible) sheet->SetTabVisible(*state.visible);
      if (state.enabled) sheet->SetEnabled(*state.enabled);
      continue;
    }
    // A command whose handler is not there yet is never offered.
    if (state.enabled) SetCommandEnabled(name, *state.enabled);
    if (auto* action = dynamic_cast<TAction*>(component)) {
      if (state.visible) action->SetVisible(*state.visible);
      if (state.checked) action->SetChecked(*state.checked);
    } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
      if (state.visible) item->SetVisible(*state.visible);
      if (state.checked) item->SetChecked(*state.checked);
    } else if (auto* control = dynamic_cast<TControl*>(component)) {
      if (state.visible) control->SetVisible(*state.visible);
    }
  }
}

void TFrmPersoon::ShowFormatChecks() {
  Status().ShowFormatCheckText();
  if (FrmVensters) FrmVensters->ApplyReadOnlyAll();
  ApplyReadOnly(this);
}

// Sets panels, commands, title and status bar from a fresh snapshot, without refilling the
// person's fields. It is the call to make after the tree or ExclusiveAccess changes.
void TFrmPersoon::UpdateInterface() {
  Status().ResetStatusProgress();
  const InterfaceInputs in = GatherInterfaceInputs();
  StartPage().ShowStartPage(!in.tree);
  if (!in.tree || !in.loaded) {
    if (PnlInvisible) PnlInvisible->Show();
    if (PnlLinks) PnlLinks->Hide();
    if (PnlAlignRechts) PnlAlignRechts->Hide();
    // Without a loaded tree the idle handler is taken off; this method does not put it back.
    Application->OnIdle = nullptr;
  } else {
    // A loaded tree without persons shows this panel in place of the person panels.
    if (PnlInvisible) PnlInvisible->SetVisible(!in.persons);
    if (PnlLinks) PnlLinks->SetVisible(in.persons && nsOrvelinSettings::PreferencesScreenMain.ShowPersons);
    if (PnlAlignRechts) PnlAlignRechts->SetVisible(in.persons);
  }
  ApplyStates(InterfaceStates(in));
  // The read-only mode shows in the title and the status bar as soon as it changes.
  FillCaption(*this);
  Status().ShowFormatCheckText();
  if (!in.persons) {
    Status().ClearPersonTexts();
    // The person menus are skipped, since there is no person for them to follow.
    return;
  }
  UpdatePersoonMenus();
}

// Updates just the commands that depend on the person, and does nothing when there is no tree or
// no person.
void TFrmPersoon::UpdatePersoonMenus() {
  if (!persoon || !tree_) return;
  ApplyStates(PersonMenuStates(GatherPersonInputs()));
}

// Closes the tree and empties the window, without asking about unsaved changes; callers settle
// those first. With noUpdate true the panels and menus keep their state until the caller updates
// them.
void TFrmPersoon::SetGeenStamboom(bool noUpdate) {
  // A clean-up or check and repair works on the tree that goes here: it ends first.
  Repair().StopBestandsherstel();
  if (pagTabPersoon) {
    while (pagTabPersoon->PageCount() > 0) pagTabPersoon->Pages(0)->Free();
    pagTabPersoon->Hide();
  }
  if (auto* referentie = Comp<TPopupMenu>("pupReferentie")) referentie->Items()->Clear();
  // The histories refer to persons of the tree that closes, so they must not survive into the next
  // one.
  historyForward.clear();
  historyBack.clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (component->ClassNameIs("TEdit")) static_cast<TEdit*>(component)->SetText(UnicodeString());
    if (component->ClassNameIs("TMemo")) static_cast<TMemo*>(component)->SetText(UnicodeString());
  }
  ClearOpenWindows();
  // Windows linked to the tree let go of it while the pointer is still valid.
  TreeWindowLink::DetachAll(tree_);
  // The relatives worker reads the tree and the person (also in the calls it leaves for this
  // thread): it ends before they go.
  Kinship().Worker().Stop(false);
  // The window takes no input while its person and tree are being destroyed. The earlier state is
  // put back, so a window that was already disabled stays so.
  const bool wasEnabled = Enabled();
  SetEnabled(false);
  // The relatives worker reads the tree that goes here.
  Kinship().Worker().Stop(false);
  // The person goes before the tree it was read from.
  persoon_.reset();
  ownedTree_.reset();
  SetEnabled(wasEnabled);
  SetCaption(u"[" + nsProgrammaSettings::GetIniFileTitle() + u"] " + Tr(u"Geen stamboom open"));
  if (!noUpdate) UpdateInterface();
}

