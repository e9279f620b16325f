// The main window's closing, and the stop of its workers.
#include "core/MessageBoxes.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "app/mainwindow/PersoonWindows.h"
#include "treefiles/TreeFileCommands.h"

namespace {

constexpr int kQuitQuestion = 1;
constexpr int kRememberYes = 6;

}  // namespace

// Returning with action set to caNone keeps the window open; both refusals come before anything is
// stopped or stored, so a refused close leaves the workers running.
void TFrmPersoon::FormClose(TObject*, TCloseAction& action) {
  if (LayoutLock) return;
  // Done first, so that an edit still in the focused field counts in the IsModified test below.
  CommitVeld(ActiveControl());
  // The quit question is asked only when no open tree has changes.
  if (!tree_ || !tree_->IsOpen() || !tree_->IsModified()) {
    if (!AskQuestionRememberedMode(kQuitQuestion, kRememberYes, u"Orvelin afsluiten?")) {
      action = caNone;
      return;
    }
  }
  if (!TreeCommands().CloseStamboom(true)) {
    action = caNone;
    return;
  }
  StopWorkers();
  StoreLayout();
  nsOrvelin::SessionEnding = true;
  Windows().CloseHelp();
}

void TFrmPersoon::StopWorkers() {
  releaseCheck_.reset();
  PluginCommands().StopPluginWorker();
  Kinship().Worker().Stop(false);
}
