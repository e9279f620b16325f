// What the window's parts ask of it, through the narrow interfaces each part is given.
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/sFrmPersoonNavigation.h"
#include "app/mainwindow/sFrmPersoonVerwantenPanel.h"
#include "kinship/thrReference.h"
#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/Forms.h"
#include "treefiles/TreeFileCommands.h"

// Passes requests from the window's parts on to the command object or window method that does the
// work, so a part needs no more of the window than its own interface.
std::vector<RecentFileEntry> TFrmPersoon::RecentTrees() { return TreeCommands().PupBestandenlijstPopup(); }

void TFrmPersoon::OpenRecentTree(const RecentFileEntry& entry) { TreeCommands().BestandenlijstItemClick(entry); }

void TFrmPersoon::LanguagesChanged() { MenuTaalClick(nullptr); }

void TFrmPersoon::ShowCurrentMatchResult() { OnlineResult().ShowMatchResult(0); }

// The control with the focus is the one whose text may not have been committed yet.
void TFrmPersoon::CommitEditedField() { CommitVeld(ActiveControl()); }

void TFrmPersoon::RequestMatch(TObject* sender) { Matching().ButMovarMatchClick(sender); }

bool TFrmPersoon::IsWindowInFront() const { return Active() || Screen->ActiveForm() == this; }

bool TFrmPersoon::SaveTree() { return TreeCommands().SaveStamboom(); }

// Closes the tree before opening the path, so the caller's string must not live inside that tree.
// Unsaved changes are not asked about here.
void TFrmPersoon::ReopenTree(const UnicodeString& path) {
  SetGeenStamboom(false);
  TreeCommands().OpenBestand(path, false);
}

void TFrmPersoon::StopKinshipWorker() { Kinship().Worker().Stop(false); }

void TFrmPersoon::RefreshPersonList() {
  // Before the list is built there is nothing to refresh.
  if (PersonList) PersonList->SetStamboom(stamboom);
}

void TFrmPersoon::UpdateReferencePerson() { Navigation().UpdateReferentiePersoon(); }

void TFrmPersoon::MakeBackup(const UnicodeString& path) { TreeCommands().MaakVeiligheidskopie(path, false); }
