// The main window's group and search commands: the current person's relatives into a new or an
// existing group, the groups window, the refresh of a group from the tab "Groepen", and the rule
// search over the tree with its result window.
#include "app/mainwindow/PersoonGroepen.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "groups/Selectie.h"
#include "groups/SelectieRegel.h"
#include "groups/dialogs/OtherFormsDisabled.h"
#include "groups/dialogs/sDlgGroepSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "groups/dialogs/sFrmGroep.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmZoekresultaat.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/objGroep.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/TreeFileDialogs.h"
#include "ui/WindowPlacement.h"
#include "ui/sDlgProgressBar.h"
#include "app/mainwindow/PersoonRelativeGrids.h"

namespace {

// ConnectGroepen must run first, as it hands over the controls and hooks the events. The group
// commands share one groups window, registered in nsOrvelin::OpenWindows under this number, while
// each search that finds persons makes a result window of its own. Both menus that list the
// existing groups carry the group's number in the item's Tag and end in ComposeGroep. Commands
// that change a group finish with CommitAndRefresh on the host, so that the main window shows the
// new state.
constexpr uint32_t kGroepVenster = 14;

bool ReadOnlyTree() { return ExclusiveAccess.load(); }

}  // namespace

ConditieRegel PersoonGroepen::StartSearchRule() {
  return MakeConditionRule(kRubriekAlleGegevens, -983, RegelOperator::Bevat, UnicodeString(), false, false);
}

void PersoonGroepen::ConnectGroepen(const Controls& controls) {
  controls_ = controls;
  InstallGroupWindows();
  // These two callbacks are static members, so one set serves all person lists, and connecting
  // another PersoonGroepen would replace them. They capture this object, which must outlive their
  // use.
  TcmpPersonenlijst::OnOpenGroepVenster = [this](uint32_t group) { OpenGroepVenster(group); };
  TcmpPersonenlijst::OnCommitAndRefresh = [this] { host_.CommitAndRefresh(false, false, 1); };
  if (TPopupMenu* popup = controls_.groupMenu) popup->OnPopup = [this](TObject* s) { PupGroepPopup(s); };
  if (TAdvStringGrid* grid = controls_.members) {
    grid->OnDblClick = [this](TObject* s) { GrdGroepPersonenDblClick(s); };
    grid->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdGroepPersonenGetDisplText(s, c, r, v); };
  }
}

// Returns the registered window, or makes and registers one. The result is null when the entry
// under this number holds another kind of window, so callers test it.
TFrmGroep* PersoonGroepen::GroepVenster() {
  if (Form* entry = nsOrvelin::OpenWindows.Get(kGroepVenster)) {
    auto* window = dynamic_cast<TFrmGroep*>(entry->Window);
    // The window may have been made while another tree was open, so it is given the current one at
    // each request.
    if (window) window->SetStamboom(tree_);
    return window;
  }
  // Owned by this window, so that it outlives every side window that opens it.
  auto* window = CreateForm<TFrmGroep>(host_.PartOwner(), tree_);
  window->OnGotoPersoon = [this](uint32_t person) { host_.GotoPersoon(person, true); };
  window->OnShowMain = [this] { host_.ShowWindow(); };
  window->OnCommitAndRefresh = [this] { host_.CommitAndRefresh(false, false, 1); };
  window->OnBewaarAlsStamboom = [this](const UnicodeString& proposal) { SaveViewAsTree(proposal); };
  window->OnExporteerGedcom = [this] { host_.TreeCommands().MitExportGedcomClick(); };
  // Without this entry the next request would not find the window and would make a second one.
  nsOrvelin::OpenWindows.Add(new Form(kGroepVenster, window));
  return window;
}

// The persons of the view as a new tree, at the place the user confirms, with the material folder
// when its box is ticked.
void PersoonGroepen::SaveViewAsTree(const UnicodeString& proposal) {
  TreeFileCommands& commands = host_.TreeCommands();
  if (!tree_ || !host_.TreeDialogs()) return;
  LocationRequest request;
  request.Stamboom = proposal;
  request.Materiaal = tree_->GetSettings().GetFilesPath();
  request.OpenTree = tree_;
  LocationAnswer answer;
  // When the dialog is cancelled nothing is saved.
  if (!host_.TreeDialogs()->ExecuteLocationDialog(request, answer)) return;
  commands.SaveStamboomAs(answer.Stamboom, answer.MateriaalChecked ? answer.Materiaal : UnicodeString(), false);
}

void PersoonGroepen::OpenGroepVenster(uint32_t group) {
  if (!tree_) return;
  TFrmGroep* window = GroepVenster();
  if (!window) return;
  window->UpdateLayout();
  window->Show();
  // Group 0 stands for no particular group: the window is shown without a call to fill it for one.
  if (group != 0) window->FillGroepen(group);
}

void PersoonGroepen::ActVensterGroepExecute(TObject*) {
  if (!tree_) return;
  // Text still being edited is committed before the groups window comes up, so that the window
  // does not work beside an unfinished change.
  host_.CommitEditedField();
  OpenGroepVenster(0);
}

// Serves both the new and the existing group. For a new one the argument is replaced by the number
// the dialog's group has after OK; for an existing one it comes from the menu item. A read-only
// tree or a missing person ends the command before any dialog is made.
void PersoonGroepen::ComposeGroep(bool newGroup, uint32_t group) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0 || ReadOnlyTree()) return;
  // The number is copied because persoon is a view of the window's current person; the condition
  // and the filling then use the same person, even if the view has changed by the time the dialog
  // closes.
  const uint32_t person = persoon->PersoonNr;
  // For a new group the person's text is passed to the dialog as the name; an existing group has
  // its own.
  const UnicodeString name =
      newGroup ? tree_->Teksten().GetPersoonTekst(tree_->Personen().GetPersoonRec(person), false)
               : UnicodeString();
  auto* dialog = CreateForm<TDlgGroepSelectie>(host_.PartOwner(), name, true, newGroup, true, tree_);
  if (Form* entry = nsOrvelin::OpenWindows.Get(kGroepVenster))
    if (auto* window = dynamic_cast<TFrmGroep*>(entry->Window)) window->UpdateLayout();
  if (dialog->ShowModal() == mrOk) {
    const GroepSamenstelling samenstelling = dialog->GetConditie();
    if (newGroup) group = dialog->GetGroep().GetNummer();
    // A group that was not stored, or is gone, gets no condition: it would be another's later.
    if (group != 0 && tree_->Groepen().GroepBestaat(group) &&
        tree_->Groepen().NewConditie(group, person, samenstelling)) {
      // The order matters: the condition is stored first, the group is then filled from it, and
      // only after that do the groups window and the main window show the result.
      const Selectie selectie(*tree_, group);
      selectie.FillGroep(person);
      OpenGroepVenster(group);
      host_.CommitAndRefresh(false, false, 1);
    }
  }
  delete dialog;
}

void PersoonGroepen::MitSelectieAanNieuweGroepClick(TObject*) { ComposeGroep(true, 0); }

void PersoonGroepen::GroepBestaandClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // The cast undoes the one made when the menu was built, so the group number comes back
  // unchanged.
  if (item) ComposeGroep(false, static_cast<uint32_t>(item->Tag));
}

void PersoonGroepen::PupGroepPopup(TObject*) {
  if (TMenuItem* submenu = controls_.addToExisting) {
    // The submenu is built anew at each opening, so that it follows groups added or removed since;
    // without the clearing the choices would appear twice.
    submenu->Clear();
    if (tree_) {
      for (const StamboomGroepen::GroupMenuChoice& choice : tree_->Groepen().GetGroupMenuChoices(0, false)) {
        auto* item = new TMenuItem(submenu);
        item->SetCaption(choice.Caption);
        item->Tag = static_cast<int>(choice.Groep);
        item->OnClick = [this](TObject* s) { GroepBestaandClick(s); };
        submenu->Add(item);
      }
    }
  }
  // A composed group is renewed from its conditions; a rules group follows every edit by itself.
  bool renewable = false;
  // The grid's row is used as an index into persoon->Groepen, so both must keep the same order.
  // With three groups rows 0 to 2 are accepted; any other row leaves the command off.
  if (persoon && !persoon->Groepen.empty()) {
    const int row = DataRow(controls_.groups);
    if (row >= 0 && static_cast<size_t>(row) < persoon->Groepen.size())
      renewable = persoon->Groepen[static_cast<size_t>(row)].GetKind() == GroepSoort::Samenstelling;
  }
  if (TMenuItem* item = controls_.renewGroup) item->SetEnabled(renewable && !ReadOnlyTree());
}

void PersoonGroepen::MitGroepVerversenClick(TObject*) {
  if (!tree_ || !persoon || persoon->Groepen.empty() || ReadOnlyTree()) return;
  // The row is read and checked again here, as the selection or the person may have changed since
  // the pop-up menu set its states.
  const int row = DataRow(controls_.groups);
  if (row < 0 || static_cast<size_t>(row) >= persoon->Groepen.size()) return;
  const uint32_t group = persoon->Groepen[static_cast<size_t>(row)].GetNummer();
  TFrmGroep* window = GroepVenster();
  if (!window) return;
  // The members are computed before the window is filled, otherwise it would show the old ones.
  window->RecomputeGroep(group);
  window->FillGroepen(group);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonGroepen::GrdGroepPersonenDblClick(TObject*) {
  if (!persoon || persoon->GroepPersonen.empty()) return;
  const int row = DataRow(controls_.members);
  // A double-click can come without a usable member row, for which nothing happens.
  if (row < 0 || static_cast<size_t>(row) >= persoon->GroepPersonen.size()) return;
  host_.GotoPersoon(persoon->GroepPersonen[static_cast<size_t>(row)].Number, true);
}

// A member with its colour and icons; the name is escaped where it enters the markup.
void PersoonGroepen::GrdGroepPersonenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  // Other columns, and rows without a member, keep the text the grid supplied.
  if (col != 0 || !tree_ || !persoon || row < 0 || static_cast<size_t>(row) >= persoon->GroepPersonen.size()) return;
  const PERSOON_REC& member = persoon->GroepPersonen[static_cast<size_t>(row)];
  // The colour text opens a font element that the last piece closes. Only the name goes through
  // HtmlEscape, since the colour and the icons are markup themselves and would otherwise appear as
  // text.
  value = tree_->Teksten().GetPersoonKleurHtml(member) +
          HtmlEscape(tree_->Teksten().GetPersoonTekst(member, true)) +
          tree_->Teksten().GetPersoonIconenHtml(member.Number, true) + u"</FONT>";
}

// The search covers the persons the main list shows: with a filter on, the filtered ones.
void PersoonGroepen::ActStamboomZoekenExecute(TObject*) {
  if (!tree_) return;
  // The dialog starts from the rule of the last confirmed search.
  auto* dialog = CreateForm<TDlgSelectie>(host_.PartOwner(), searchRule_, tree_);
  if (Form* entry = nsOrvelin::OpenWindows.Get(kGroepVenster))
    if (auto* window = dynamic_cast<TFrmGroep*>(entry->Window)) window->UpdateLayout();
  // A cancelled dialog or an empty view ends the command with searchRule_ unchanged.
  if (dialog->ShowModal() != mrOk || tree_->Personen().List().CountView() == 0) {
    delete dialog;
    return;
  }
  // The rule is copied out before the dialog is deleted, and is kept for the next search even if
  // this one is stopped or finds nobody.
  const ConditieRegel regel = dialog->GetConditie();
  searchRule_ = regel;
  delete dialog;
  // Waiting messages are handled now, so that the closed dialog is off the screen before the long
  // loop starts.
  if (Application) Application->ProcessMessages();

  Selectie selectie(*tree_);
  selectie.AddRegel(regel);
  // The count is taken once and bounds both the progress range and the loop, so the view must keep
  // its size until the loop ends.
  const uint32_t count = tree_->Personen().List().CountView();
  if (frmProgressbar) {
    frmProgressbar->SetCaption(Tr(u"Zoeken"));
    frmProgressbar->SetText(UnicodeString());
    frmProgressbar->SetRange(static_cast<int>(count), 0);
    frmProgressbar->Show();
    frmProgressbar->ShowStopButton(Tr(u"Annuleer"));
  }
  std::vector<PERSOON_REC> found;
  bool stopped = false;
  {
    // The progress repaints through the message loop: nothing else may change the tree meanwhile.
    const OtherFormsDisabled others({frmProgressbar});
    for (uint32_t i = 0; i < count && !stopped; ++i) {
      const PERSOON_REC* person = tree_->Personen().List().GetViewItem(i);
      // Matches are stored as copies, which lets the list below be sorted without touching the
      // tree's own order.
      if (person && selectie.Matches(*person)) found.push_back(*person);
      if (frmProgressbar) {
        // The bar moves for each person examined, matching or not: a view of 250 persons makes 250
        // steps. A request to stop takes effect after the current person.
        frmProgressbar->StepIt();
        stopped = frmProgressbar->StopAsked();
      }
    }
  }
  if (frmProgressbar) frmProgressbar->Hide();
  // A stopped search drops the matches found so far instead of showing a partial result.
  if (stopped) return;
  if (found.empty()) {
    ShowInformation(Tr(u"Geen personen gevonden"));
    return;
  }
  std::sort(found.begin(), found.end(), PersoonNaamLess(tree_));
  // This window is not entered in OpenWindows, so results of earlier searches can stay open beside
  // it.
  auto* window = CreateForm<TFrmZoekresultaat>(host_.PartOwner(), GetRegelRecordText(regel), tree_);
  window->OnGotoPersoon = [this](uint32_t person) { host_.GotoPersoon(person, true); };
  window->OnShowMain = [this] { host_.ShowWindow(); };
  window->OnCommitAndRefresh = [this] { host_.CommitAndRefresh(false, false, 1); };
  window->OnOpenGroepVenster = [this](uint32_t group) { OpenGroepVenster(group); };
  // The rule, the persons and the callbacks are all in place before the window is shown, so it
  // appears filled and its commands work from the start.
  window->SetConditie(regel);
  window->SetPersonen(found);
  window->Show();
  // The result stands beside the person's header, which the found persons are shown in.
  if (controls_.personHeader) PlaceClearOf(*window, *controls_.personHeader);
}

void PersoonGroepen::MenuPersoonClick(TObject*) {
  TMenuItem* submenu = controls_.selectionToExisting;
  if (!submenu || !controls_.mainMenu) return;
  // The menu is held still while its items are replaced. EndUpdate has to be reached on each path
  // after this, so a return added in between would leave the update open.
  controls_.mainMenu->BeginUpdate();
  submenu->Clear();
  if (tree_) {
    for (const StamboomGroepen::GroupMenuChoice& choice : tree_->Groepen().GetGroupMenuChoices(0, false)) {
      auto* item = new TMenuItem(submenu);
      item->SetCaption(choice.Caption);
      item->Tag = static_cast<int>(choice.Groep);
      item->OnClick = [this](TObject* sender) { GroepBestaandClick(sender); };
      submenu->Add(item);
    }
  }
  controls_.mainMenu->EndUpdate();
}
