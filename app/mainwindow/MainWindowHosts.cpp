// What the window's parts ask of it, answered by the window and its other parts.
#include "app/mainwindow/MainWindowHosts.h"

#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonRepair.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "kinship/thrReference.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "core/MessageBoxes.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "ui/ControlsBijwerken.h"
#include "ui/ReapplyReadOnly.h"

namespace {

// The fields that ClearRelationFields empties when its second flag is set. The two dissolution
// radio buttons are not among them, because they are cleared under the first flag.
constexpr const char* kRelationFields[] = {"_RELASTAR", "_RELAPLAC", "_RELASOUR", "_MARLDATE", "_MARLPLAC",
                                           "_MARLSOUR", "_MARCDATE", "_MARCPLAC", "_MARCSOUR", "_DIVDATE",
                                           "_DIVPLAC",  "_DIVSOUR",  "_DIVREAS",  "_RELANOTE"};

}  // namespace

// A weak pointer lets a part find out later whether the token still exists, without keeping it
// alive.
std::weak_ptr<int> MainWindowHosts::lifeToken() const { return w_.lifeToken(); }

// The window itself is the owner handed to the parts.
TComponent* MainWindowHosts::PartOwner() { return &w_; }

void MainWindowHosts::GotoPersoon(uint32_t personNumber, bool pushHistory) { w_.GotoPersoon(personNumber, pushHistory); }

void MainWindowHosts::UpdateInterface() { w_.UpdateInterface(); }

void MainWindowHosts::UpdatePersoonMenus() { w_.UpdatePersoonMenus(); }

void MainWindowHosts::CommitAndRefresh(bool datesChanged, bool follow, int matchReason) {
  w_.CommitAndRefresh(datesChanged, follow, matchReason);
}

// Commits whichever control is active at the moment of the call, so it must run before the focus
// moves elsewhere.
void MainWindowHosts::CommitEditedField() { w_.CommitVeld(w_.ActiveControl()); }

void MainWindowHosts::ShowWindow() { w_.Show(); }

void MainWindowHosts::VeldExit(TObject* sender) { w_.VeldExit(sender); }

TWinControl* MainWindowHosts::FocusedControl() const { return w_.ActiveControl(); }

// Either sign is enough: the window's own active state, or the screen naming it as the active
// form.
bool MainWindowHosts::IsWindowInFront() const { return w_.Active() || Screen->ActiveForm() == &w_; }

const TFont& MainWindowHosts::WindowFont() const { return w_.Font(); }

void MainWindowHosts::ApplyReadOnlyMode() { ReapplyReadOnly(w_); }

bool MainWindowHosts::IsCommandAvailable(const UnicodeString& name) const { return w_.IsCommandAvailable(name); }

// Enter works on the same entry record that FieldEntry hands out. The flag is set after it, so it
// holds whatever Enter wrote there.
void MainWindowHosts::MarkFieldStored(TObject* control) {
  FieldCommit::Enter(control, w_.fieldEntry);
  w_.fieldEntry.noFieldEntered = true;
}

TreeFileCommands& MainWindowHosts::TreeCommands() { return w_.TreeCommands(); }

TreeFileDialogs* MainWindowHosts::TreeDialogs() const { return w_.TreeDialogs(); }

// Takes ownership: the caller must move its pointer in and holds null afterwards. Destroying a
// unique_ptr needs the complete type, which tree/Stamboom.h supplies.
void MainWindowHosts::ReplaceStamboom(std::unique_ptr<Stamboom> tree) { w_.ReplaceStamboom(std::move(tree)); }

// The entries returned here are what OpenRecentTree takes back when the user picks one.
std::vector<RecentFileEntry> MainWindowHosts::RecentTrees() { return w_.TreeCommands().PupBestandenlijstPopup(); }

void MainWindowHosts::OpenRecentTree(const RecentFileEntry& entry) { w_.TreeCommands().BestandenlijstItemClick(entry); }

bool MainWindowHosts::SaveStamboom() { return w_.TreeCommands().SaveStamboom(); }

void MainWindowHosts::ReopenTree(const UnicodeString& path) {
  w_.SetGeenStamboom(false);
  w_.TreeCommands().OpenBestand(path, false);
}

void MainWindowHosts::MaakVeiligheidskopie(const UnicodeString& path) {
  w_.TreeCommands().MaakVeiligheidskopie(path, false);
}

// Does nothing while the window has no person list; otherwise the tree pointer goes on unchanged,
// null included.
void MainWindowHosts::RefreshPersonList(Stamboom* tree) {
  if (w_.PersonList) w_.PersonList->SetStamboom(tree);
}

void MainWindowHosts::VeldEnter(TObject* sender) { w_.VeldEnter(sender); }

void MainWindowHosts::_SEXClick(TObject* sender) { w_._SEXClick(sender); }

void MainWindowHosts::ApplySwitchCaptions() { w_.ApplySwitchCaptions(); }

bool MainWindowHosts::SetCommandEnabled(const UnicodeString& name, bool enabled) {
  return w_.SetCommandEnabled(name, enabled);
}

// Changes the window's own font, the one that WindowFont hands out as const.
void MainWindowHosts::SetWindowFontHeight(int height) { w_.Font().SetHeight(height); }

void MainWindowHosts::WindowBounds(int& left, int& top, int& width, int& height) const {
  left = w_.Left();
  top = w_.Top();
  width = w_.Width();
  height = w_.Height();
}

// Refuses a page outside the range instead of passing it on: with 8 pages, 0 to 7 are accepted,
// and -1 and 8 return false. A tab that is hidden is not tested for here.
bool MainWindowHosts::ShowPersonPage(int page) {
  if (!w_.PageMain || page < 0 || page >= w_.PageMain->PageCount()) return false;
  w_.PageMain->SetActivePageIndex(page);
  return true;
}

// Gives -1 without a page control, a value that ShowPersonPage refuses, so a remembered page can
// be handed back without a check of its own.
int MainWindowHosts::ActivePersonPage() const { return w_.PageMain ? w_.PageMain->ActivePageIndex() : -1; }

// The two flags work independently: (true, false) clears the two radio buttons and leaves the
// texts, (false, true) does the reverse, and (false, false) changes no control.
void MainWindowHosts::ClearRelationFields(bool dissolution, bool fields) {
  // A named object lives until the method returns, so both loops below run inside the scope; an
  // unnamed temporary would end on this line.
  ControlsBijwerkenScope quiet;
  if (dissolution)
    for (const char* name : {"_DIVSPOK", "_DIVREG"})
      if (auto* radio = w_.Comp<TRadioButton>(name)) radio->SetChecked(false);
  if (fields)
    for (const char* name : kRelationFields) {
      // The list mixes edit boxes and memos, so both kinds are tried for a name. The lookup that
      // does not fit gives null and is skipped, as is a name the window does not have.
      if (auto* edit = w_.Comp<TEdit>(name)) edit->SetText(UnicodeString());
      if (auto* memo = w_.Comp<TMemo>(name)) memo->SetText(UnicodeString());
    }
}

void MainWindowHosts::SwitchLanguage(const UnicodeString& language) { w_.SwitchLanguage(language); }

void MainWindowHosts::CloseWindow() { w_.Close(); }

// Hands out the window's own record, not a copy, so what the caller changes is what the next field
// commit sees.
FieldCommit::Entry& MainWindowHosts::FieldEntry() { return w_.fieldEntry; }

void MainWindowHosts::FocusNextControl(TWinControl* current) { w_.SelectNext(current, true, true); }

// There is no print dialog among the window's components, so printing is not offered yet.
void MainWindowHosts::PrintWindow() {
  auto* dialog = w_.Comp<TPrintDialog>("PrintDialog");
  // Ends quietly without a dialog or when Execute returns false, so Print runs after a confirmed
  // dialog alone.
  if (!dialog || !dialog->Execute()) return;
  try {
    w_.Print();
  } catch (const std::exception& error) {
    // A failure while printing ends in a message here and does not travel on to the caller.
    ShowError(UnicodeString::FromUtf8(error.what()));
  }
}

void MainWindowHosts::VensterOpbouwen(bool resetKinship, bool follow, int matchReason) {
  w_.VensterOpbouwen(resetKinship, follow, matchReason);
}

void MainWindowHosts::ShowFieldTab(uint32_t veld) { w_.ShowFieldTab(veld); }

// Runs the splitter's handler with the window as sender, so the panes are laid out again without a
// splitter having been dragged.
void MainWindowHosts::LayOutPanes() { w_.SplitLeftRightMoved(&w_); }

void MainWindowHosts::MarkCommandUnavailable(const UnicodeString& name) { w_.MarkCommandUnavailable(name); }

// Returns the window's own list by reference, so the caller's pushes and removals change the
// history directly. The reference must not be kept beyond the window's life.
std::vector<uint32_t>& MainWindowHosts::History(bool back) { return back ? w_.historyBack : w_.historyForward; }

// Refreshes the list around the given person and keeps its tree, whereas RefreshPersonList hands
// the list a tree. Without a list it does nothing.
void MainWindowHosts::RefreshPersonListOn(const PERSOON_REC* current) {
  if (w_.PersonList) w_.PersonList->Refresh(current);
}

void MainWindowHosts::FillFields() { w_.FillVelden(&w_); }

void MainWindowHosts::AnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) {
  w_.GrdAnchorClick(sender, row, col, anchor, handled);
}
