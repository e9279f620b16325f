// What the window's parts ask of it, answered by the window and its other parts.
#include "app/mainwindow/MainWindowHosts.h"

#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonRepair.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "kinship/thrReference.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/Forms.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"

std::weak_ptr<int> MainWindowHosts::lifeToken() const { return w_.lifeToken(); }

TComponent* MainWindowHosts::PartOwner() { return &w_; }

void MainWindowHosts::GotoPersoon(uint32_t personNumber, bool pushHistory) { w_.GotoPersoon(personNumber, pushHistory); }

void MainWindowHosts::UpdateInterface() { w_.UpdateInterface(); }

void MainWindowHosts::UpdatePersoonMenus() { w_.UpdatePersoonMenus(); }

void MainWindowHosts::CommitAndRefresh(bool datesChanged, bool follow, int matchReason) {
  w_.CommitAndRefresh(datesChanged, follow, matchReason);
}

void MainWindowHosts::CommitEditedField() { w_.CommitVeld(w_.ActiveControl()); }

void MainWindowHosts::ShowWindow() { w_.Show(); }

void MainWindowHosts::VeldExit(TObject* sender) { w_.VeldExit(sender); }

TWinControl* MainWindowHosts::FocusedControl() const { return w_.ActiveControl(); }

bool MainWindowHosts::IsWindowInFront() const { return w_.Active() || Screen->ActiveForm() == &w_; }

const TFont& MainWindowHosts::WindowFont() const { return w_.Font(); }

void MainWindowHosts::ApplyReadOnlyMode() { w_.ApplyReadOnly(&w_); }

void MainWindowHosts::LanguagesChanged() { w_.MenuTaalClick(nullptr); }

bool MainWindowHosts::ShowValueList(const ValueListRequest& request) { return w_.ShowValueList(request); }

TreeFileCommands& MainWindowHosts::TreeCommands() { return w_.TreeCommands(); }

TreeFileDialogs* MainWindowHosts::TreeDialogs() const { return w_.TreeDialogs(); }

void MainWindowHosts::ReplaceStamboom(std::unique_ptr<Stamboom> tree) { w_.ReplaceStamboom(std::move(tree)); }

std::vector<RecentFileEntry> MainWindowHosts::RecentTrees() { return w_.TreeCommands().PupBestandenlijstPopup(); }

void MainWindowHosts::OpenRecentTree(const RecentFileEntry& entry) { w_.TreeCommands().BestandenlijstItemClick(entry); }

bool MainWindowHosts::SaveTree() { return w_.TreeCommands().SaveStamboom(); }

void MainWindowHosts::ReopenTree(const UnicodeString& path) {
  w_.SetGeenStamboom(false);
  w_.TreeCommands().OpenBestand(path, false);
}

void MainWindowHosts::MakeBackup(const UnicodeString& path) { w_.TreeCommands().MaakVeiligheidskopie(path, false); }

void MainWindowHosts::RefreshPersonList(Stamboom* tree) {
  if (w_.PersonList) w_.PersonList->SetStamboom(tree);
}

void MainWindowHosts::ShowCurrentMatchResult() { w_.OnlineResult().ShowMatchResult(0); }

void MainWindowHosts::RequestMatch(TObject* sender) { w_.Matching().ButMovarMatchClick(sender); }

void MainWindowHosts::StopKinshipWorker() { w_.Kinship().Worker().Stop(false); }

void MainWindowHosts::UpdateReferencePerson() { w_.Navigation().UpdateReferentiePersoon(); }

bool MainWindowHosts::StartRepair(bool opschonen, bool backupAfterwards) {
  return w_.Repair().StartBestandsherstel(opschonen, backupAfterwards);
}

void MainWindowHosts::OpenReport(const UnicodeString& path) { w_.Reports().OpenOverzicht(path); }
