// The main window: construction, activation, and the change of the current person.
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonKeys.h"
#include "app/mainwindow/PersoonWindows.h"
#include "app/mainwindow/PersoonStatusBar.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/sFrmPersoonPartControls.h"
#include "app/mainwindow/MainWindowHosts.h"
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonChecks.h"
#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonEditMenu.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTabDebug.h"
#include "app/mainwindow/PersoonTabDiversen.h"
#include "app/mainwindow/PersoonTabGeboorte.h"
#include "app/mainwindow/PersoonTabOverlijden.h"
#include "app/mainwindow/PersoonTabRelatie.h"
#include "app/mainwindow/PersoonTabFeit.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "app/mainwindow/PersoonRepair.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/PersoonStartPage.h"
#include "app/mainwindow/PersoonTreeFiles.h"

#include <utility>

#include "core/ExclusiveAccess.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/EditSettling.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "treefiles/TreeFileCommands.h"
#include "ui/ControlsBijwerken.h"
#include "ui/WindowPlacement.h"
#include "ui/sFrmVenster.h"

TFrmPersoon* FrmPersoon = nullptr;

namespace {

constexpr uint32_t kValueListWindowKind = 5;

}  // namespace

TFrmPersoon::TFrmPersoon(TComponent* owner) : OrvelinForm(owner) {
  MakeParts();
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
  Matching().SetPauseItem(Comp<TMenuItem>("MitPauzeerMatches"));
  BuildPopupMenus();
  BuildPanels();
  Bladwijzers().SetControls(pagTabPersoon, Comp<TPopupMenu>("pupTabPerson"));
  StartPage().BuildStartPage(PnlInvisible, {Comp<TAction>("ActBestandNieuw"), Comp<TAction>("ActBestandOpen"),
                                            Comp<TAction>("ActBestandGedcomImport")});
  Panel().BuildFields(PnlLeftTop);
  SetKeptInView(PnlLeftTop);  // windows opened from here first stand beside the person's header
  BuildToolBars();
  ShellCommands().SetControls(WindowShellCommandControls(*this));
  BuildPageMain();
  Panel().SetControls(WindowPanelControls(*this));
  TabDiversen().SetControls(WindowTabDiversenControls(*this));
  TabDiversen().BuildTabDiversen();
  Panel().BuildPersonTabs();
  // The event tabs' controls stand once the person tabs are built.
  const PersoonPanel::Controls tabs = WindowPanelControls(*this);
  TabRelatie().SetControls(WindowTabRelatieControls(*this, tabs));
  TabGeboorte().SetControls(tabs.birth);
  TabOverlijden().SetControls(tabs.death);
  Material().BuildMaterialPanel(Comp<TPanel>("PnlFoto"), Comp<TPanel>("PnlKnoppen"), Comp<TPopupMenu>("PupFoto"));
  BuildDockPanels();
  RelativeGrids().SetControls(WindowRelativeGridControls(*this));
  RelativeGrids().CreateGrids();
  Kinship().SetControls(WindowKinshipControls(*this));
  Witnesses().Attach(WindowWitnessControls(*this));
  LinkCommands().Attach(WindowLinkCommandControls(*this));
  BuildStatusBar();
  Status().SetControls(StatusBar);
  Navigation().SetControls(WindowNavigationControls(*this));
  Keys().SetControls(WindowKeyControls(*this));
  Preferences().SetControls(WindowPreferenceControls(*this));
  ConnectHandlers();
  Panel().ConnectFieldHandlers();
  TabDebug().Build(WindowTabDebugControls(*this));
  OnlineResult().BuildOnlineResult(WindowOnlineResultControls(*this));
  Panel().SetLateControls(WindowPanelLateControls(*this));
  TabFeit().SetControls(WindowTabFeitControls(*this));
  FieldEvents().Attach(WindowFieldEventControls(*this));
  RelativeGrids().ConnectEditGrids();
  CreatePersonList();
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  OnDeactivate = [this](TObject* sender) { FormDeactivate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  // Before a click or command acts elsewhere, the field being edited is committed; the person may
  // refuse (a date that cannot be held as typed) and the click or command is then dropped.
  SetEditSettler(*this, [this](TWinControl* field) {
    bool datesChanged = false;
    bool namesChanged = false;
    if (CommitVeld(field, datesChanged, namesChanged)) CommitAndRefresh(datesChanged, true, namesChanged ? 3 : 0);
    if (fieldEntry.refused) return false;
    // The focus stays in the field: what is typed on is committed when it is left.
    if (ActiveControl() == field) FieldCommit::Enter(field, fieldEntry);
    return true;
  });
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { Keys().FormKeyDown(sender, key, shift); };
  OnKeyPress = [this](TObject* sender, char16_t& key) { Keys().FormKeyPress(sender, key); };
  // The base form frees controls after this part of the window is gone; their resizes stop here.
  OnResize = [this, alive = std::weak_ptr<int>(lifeToken_)](TObject* sender) {
    if (alive.expired()) return;
    SplitLeftRightMoved(sender);
    // A resize moves the tool bars and the header (the desktop's frame arriving among others).
    if (FrmVensters && FrmVensters->Visible()) FrmVensters->StayClear();
  };
  // So does a move: the desktop may frame this window after the list was placed, which moves the
  // tool bars a title bar lower without a resize.
  OnMove = [this, alive = std::weak_ptr<int>(lifeToken_)](TObject*) {
    if (!alive.expired() && FrmVensters && FrmVensters->Visible()) FrmVensters->StayClear();
  };
  if (!FrmPersoon) FrmPersoon = this;
}

TFrmPersoon::~TFrmPersoon() {
  StopWorkers();
  SetKeptInView(nullptr);
  if (FrmVensters) {
    FrmVensters->SetWindowMenu(nullptr);
    FrmVensters->KeepClearOf({});
    FrmVensters->Unregister(this);
  }
  persoon_.reset();
  ownedTree_.reset();
  if (FrmPersoon == this) FrmPersoon = nullptr;
}

// The parts hold their host, the services of the other parts they reach and views of the
// window's two owned objects when made: their controls come with the construction below. A part
// is made after the parts whose services it is given.
void TFrmPersoon::MakeParts() {
  hosts_ = std::make_unique<MainWindowHosts>(*this);
  MainWindowHosts& host = *hosts_;
  statusPart_ = std::make_unique<PersoonStatusBar>(host, tree_, persoon);
  shellCommandsPart_ = std::make_unique<PersoonShellCommands>(host, tree_, persoon);
  kinshipPart_ = std::make_unique<PersoonKinship>(host, *statusPart_, tree_, persoon);
  bladwijzersPart_ = std::make_unique<PersoonBladwijzers>(host, tree_, persoon);
  navigationPart_ =
      std::make_unique<PersoonNavigation>(host, *kinshipPart_, *bladwijzersPart_, *statusPart_, tree_, persoon);
  windowsPart_ = std::make_unique<PersoonWindows>(host, *navigationPart_, tree_, persoon);
  onlineResultPart_ = std::make_unique<OnlineResultView>(
      host, [this](TObject* sender) { matchingPart_->ButMovarMatchClick(sender); }, tree_, persoon);
  matchingPart_ = std::make_unique<PersoonMatching>(host, *onlineResultPart_, tree_, persoon);
  groepenPart_ = std::make_unique<PersoonGroepen>(host, tree_, persoon);
  editMenuPart_ = std::make_unique<PersoonEditMenu>(host);
  tabDebugPart_ = std::make_unique<PersoonTabDebug>(host, *editMenuPart_, tree_, persoon);
  tabFeitPart_ = std::make_unique<PersoonTabFeit>(host, tree_, persoon);
  panelPart_ = std::make_unique<PersoonPanel>(
      host,
      PersoonPanel::Services{*navigationPart_, *bladwijzersPart_, *onlineResultPart_, *groepenPart_, *kinshipPart_,
                             *editMenuPart_, *tabFeitPart_},
      tree_, persoon);
  tabDiversenPart_ =
      std::make_unique<PersoonTabDiversen>(host, *panelPart_, *editMenuPart_, *shellCommandsPart_, persoon);
  tabRelatiePart_ = std::make_unique<PersoonTabRelatie>(host, panelPart_->TabControls(), persoon);
  tabGeboortePart_ = std::make_unique<PersoonTabGeboorte>(host, panelPart_->TabControls());
  tabOverlijdenPart_ = std::make_unique<PersoonTabOverlijden>(host, panelPart_->TabControls());
  fieldEventsPart_ =
      std::make_unique<PersoonFieldEvents>(host, *tabRelatiePart_, *editMenuPart_, *tabFeitPart_, tree_, persoon);
  linkCommandsPart_ = std::make_unique<PersoonLinkCommands>(host, *navigationPart_, *kinshipPart_, tree_, persoon);
  relativeGridsPart_ = std::make_unique<PersoonRelativeGrids>(
      host,
      PersoonRelativeGrids::Services{*tabRelatiePart_, *tabFeitPart_, *linkCommandsPart_, *kinshipPart_, *matchingPart_,
                                     *groepenPart_, *fieldEventsPart_},
      tree_, persoon);
  witnessesPart_ = std::make_unique<PersoonWitnesses>(host, *relativeGridsPart_, *linkCommandsPart_, tree_, persoon);
  materialPart_ = std::make_unique<PersoonMaterial>(host, *panelPart_, tree_, persoon);
  reportsPart_ = std::make_unique<PersoonReports>(host, tree_, persoon);
  repairPart_ = std::make_unique<PersoonRepair>(host, *kinshipPart_, *navigationPart_, tree_, persoon);
  treeFilesPart_ = std::make_unique<PersoonTreeFiles>(host, *repairPart_, *reportsPart_, *windowsPart_, persoon);
  checksPart_ = std::make_unique<PersoonChecks>(host, tree_, persoon);
  pluginsPart_ = std::make_unique<PersoonPlugins>(host, *shellCommandsPart_);
  startPagePart_ = std::make_unique<PersoonStartPage>(host);
  keysPart_ = std::make_unique<PersoonKeys>(host, *navigationPart_, *windowsPart_, tree_, persoon);
  preferencesPart_ = std::make_unique<PersoonPreferences>(host, *navigationPart_, *shellCommandsPart_, tree_);
}

// The person list fills the left panel without its tool bar and status bar; going to a person
// from it makes that person current here, with history.
void TFrmPersoon::CreatePersonList() {
  PersonList = new TcmpPersonenlijst(PnlLinks, tree_, false);
  PersonList->SetParent(PnlLinks);
  PersonList->SetAlign(alClient);
  PersonList->ControlBar1->Hide();
  PersonList->StatusBar->Hide();
  PersonList->OnGotoPersoon = [this](uint32_t person) { GotoPersoon(person, true); };
  PersonList->OnShowMain = [this] { Show(); };
}

void TFrmPersoon::FormCreate(TObject*) {
  Application->OnHint = [this](TObject*) { Status().ShowHintImage(); };
  Application->OnEndSession = [this](TObject*) { Keys().SessionEnd(); };
  if (PnlLinks) PnlLinks->Hide();
  if (PnlAlignRechts) PnlAlignRechts->Hide();
  Application->OnIdle = nullptr;
  if (PageMain && PageMain->PageCount() > 0) {
    PageMain->SetActivePageIndex(0);
    if (PageMain->PageCount() > 2) PageMain->Pages(2)->SetTabVisible(false);
  }
  if (auto* huwelijk = Comp<TPageControl>("PageHuwelijk")) {
    if (auto* sheet = Comp<TTabSheet>("TabTHHKHuwelijk")) huwelijk->SetActivePage(sheet);
  }
  if (auto* taal = Comp<TMenuItem>("MenuTaal")) taal->SetVisible(false);
  if (auto* online = Comp<TTabSheet>("TabOnlineInformatie")) online->SetTabVisible(nsOrvelin::HiddenSwitchActive);
  if (PageMain && PageMain->PageCount() > 0) PageMain->SetActivePageIndex(0);
}

void TFrmPersoon::FormActivate(TObject*) {
  if (FrmVensters) FrmVensters->SelectWindow(this);
  // The keys left with the window come back, unless the focus is in a text field.
  TWinControl* focused = ActiveControl();
  SetFieldKeys(!(focused && (focused->ClassNameIs("TEdit") || focused->ClassNameIs("TMemo"))));
  UpdateInterface();
  if (tree_ && tree_->IsOpen()) RelativeGrids().InstallAppIdle();
  fieldEntry.noFieldEntered = false;
}

void TFrmPersoon::FormDeactivate(TObject*) {
  CommitVeld(ActiveControl());
  SetFieldKeys(false);
  Application->OnIdle = nullptr;
}

void TFrmPersoon::GotoPersoon(uint32_t personNumber, bool pushHistory) {
  if (!tree_) return;
  CommitVeld(ActiveControl());
  if (persoon && persoon->PersoonNr != 0 && pushHistory) {
    historyForward.clear();
    historyBack.push_back(persoon->PersoonNr);
  }
  persoon_.reset();
  persoon_ = std::make_unique<PersonComplete>(tree_, personNumber, true);
  VensterOpbouwen(true, true, 1);
}

void TFrmPersoon::ReplaceStamboom(std::unique_ptr<Stamboom> tree) {
  // The list must never paint from the tree that goes.
  if (PersonList) PersonList->SetStamboom(tree.get());
  ownedTree_ = std::move(tree);
}

void TFrmPersoon::CommitAndRefresh(bool datesChanged, bool follow, int matchReason) {
  CommitVeld(ActiveControl());
  if (auto* materiaal = Comp<TAction>("ActVensterMateriaal"); materiaal && tree_)
    materiaal->SetEnabled(tree_->Materiaal().List().Count() > 0 && IsCommandAvailable(u"ActVensterMateriaal"));
  if (!persoon) return;
  persoon->Load(datesChanged);
  VensterOpbouwen(datesChanged, follow, matchReason);
}

bool TFrmPersoon::CommitVeld(TObject* sender) {
  bool datesChanged = false;
  bool namesChanged = false;
  return CommitVeld(sender, datesChanged, namesChanged);
}

bool TFrmPersoon::CommitVeld(TObject* sender, bool& datesChanged, bool& namesChanged) {
  if (committingField) return false;
  fieldEntry.refused = false;
  if (!tree_ || !persoon) return false;
  committingField = true;
  FieldCommit::Result result;
  try {
    result = FieldCommit::Commit(sender, fieldEntry, *persoon, !ExclusiveAccess.load());
  } catch (...) {
    committingField = false;
    throw;
  }
  committingField = false;
  // A field entered while the question was open is entered now, unless the focus goes back to
  // the refused one.
  if (std::exchange(enterAfterCommit, false) && !fieldEntry.refused)
    if (TWinControl* entered = ActiveControl(); entered && entered != sender) VeldEnter(entered);
  if (!result.changed) return false;
  datesChanged = result.datesChanged;
  namesChanged = result.namesChanged;
  if (FrmVensters) FrmVensters->RefreshKind(kValueListWindowKind);
  // A material's title may have become the material's own description.
  if (const auto* control = dynamic_cast<const TComponent*>(sender); control && control->Name() == u"_PHOTTITL")
    Material().RefreshMaterialWindow();
  return true;
}

void TFrmPersoon::VeldEnter(TObject* sender) {
  if (committingField) {
    enterAfterCommit = true;
    return;
  }
  const bool textField = FieldCommit::Enter(sender, fieldEntry);
  if (textField) EditMenu().EditChange(sender);
  SetFieldKeys(!textField);
}

void TFrmPersoon::SetFieldKeys(bool on) {
  // Inside a text field these keys move the caret; elsewhere, and while the window is inactive
  // (the keys then belong to other windows), they are the commands' own.
  static const std::pair<const char*, TShortCut> keys[] = {
      {"ActGotoVorige", ShortCut(VK_LEFT, ssCtrl)},
      {"ActGotoReferentie", ShortCut(VK_HOME, ssCtrl)},
      {"ActGotoVolgende", ShortCut(VK_RIGHT, ssCtrl)},
      {"ToonVorigGekoppeldBestand", ShortCut(VK_LEFT, TShiftState())},
      {"ToonVolgendGekoppeldBestand", ShortCut(VK_RIGHT, TShiftState())}};
  for (const auto& [name, key] : keys) {
    if (auto* action = Comp<TAction>(name))
      action->SetShortCut(on ? key : scNone);
    else if (auto* item = Comp<TMenuItem>(name))
      item->SetShortCut(on ? key : scNone);
  }
}

void TFrmPersoon::VeldExit(TObject* sender) {
  EditMenu().DisableEditMenu();
  bool datesChanged = false;
  bool namesChanged = false;
  if (CommitVeld(sender, datesChanged, namesChanged)) CommitAndRefresh(datesChanged, true, namesChanged ? 3 : 0);
  // A refused edit is not left behind: the field gets the focus back, its text as typed, before
  // the field the focus went to is entered.
  if (auto* field = dynamic_cast<TWinControl*>(sender); fieldEntry.refused && field && field->CanFocus())
    field->SetFocus();
}

void TFrmPersoon::FillVelden(TComponent* container) {
  if (!persoon) return;
  FieldCommit::Fill(container, *persoon);
  // The field being edited now shows the stored value: that is what leaving it compares with.
  if (TWinControl* field = ActiveControl(); field && field->Name() == fieldEntry.tag && !fieldEntry.noFieldEntered)
    FieldCommit::Enter(field, fieldEntry);
}

void TFrmPersoon::LayoutTabs() {
  TabDiversen().LayoutTabDiversen();
  TabGeboorte().LayoutTabGeboorte();
  TabRelatie().LayoutTabRelatie();
  TabOverlijden().LayoutTabOverlijden();
}

void TFrmPersoon::ScaleControls() {
  // The person panel and the tabs are laid out in code, not scaled proportionally.
  const bool visible = PnlAlignRechts && PnlAlignRechts->Visible();
  if (PnlAlignRechts) PnlAlignRechts->Hide();
  Panel().LayoutPersoonPanel();
  LayoutTabs();
  if (PnlAlignRechts) PnlAlignRechts->SetVisible(visible);
}

void TFrmPersoon::ScaleClientSize() {}

void TFrmPersoon::ApplyReadOnly(TComponent*) { UpdateInterface(); }
