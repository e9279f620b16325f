/*
 * Runs the repair dialog with its real worker thread on a small tree, once to the end in both
 * modes and once stopped partway. Opening the dialog already makes the worker, but its thread runs
 * only from StartThread, so a test can inspect or hook it in between.
 */
#include "checks/repair/dialogs/sDlgBestandherstel.h"

#include <thread>

#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/checks/repair/RepairFixture.h"

namespace {

using namespace repairtest;

class DlgBestandherstelTest : public RepairTest {
 protected:
  TBestandsherstel* Open(bool opschonen) {
    auto* dialog = CreateForm<TBestandsherstel>(nullptr, opschonen, true, tree.get(),
                                        [this](TBestandsherstel* d, bool succeeded) {
                                          ++done_;
                                          geslaagd_ = succeeded;
                                          // Read before Close, while the form is certain to exist;
                                          // the tests check this copy.
                                          caption_ = d->butStop->Caption().ToUtf8();
                                          d->Close();
                                        });
    dialog->Show();
    return dialog;
  }
  int done_ = 0;
  bool geslaagd_ = false;
  std::string caption_;
};

// The dialog takes exclusive access for its worker and gives it back when it closes.
TEST_F(DlgBestandherstelTest, ARunEndsWithGereedAndTheFilesFreeAgain) {
  Person(u"Jan", u"Jansen");
  // Two of the three person slots are now deleted, about 67 percent against the fixture's
  // PackFactor of 10, enough for a pack.
  DeletedPersonSlots(2);
  for (bool opschonen : {true, false}) {
    // Both passes share the fixture, so without this reset the second would count 2.
    done_ = 0;
    TBestandsherstel* dialog = Open(opschonen);
    EXPECT_TRUE(ExclusiveAccess);
    EXPECT_EQ(ExclusiveOwnerThread.load(), dialog->Worker()->ThreadID());
    EXPECT_EQ(dialog->Caption().ToUtf8(), opschonen ? "Bestand opschonen" : "Bestandscontrole en -reparatie");
    dialog->StartThread();
    dialog->Worker()->WaitFor();
    EXPECT_EQ(done_, 1);
    EXPECT_TRUE(geslaagd_);
    EXPECT_EQ(caption_, "Gereed");
    EXPECT_TRUE(dialog->IsBackupAfterwards());
    EXPECT_FALSE(ExclusiveAccess);
    EXPECT_EQ(ExclusiveOwnerThread.load(), 0u);
    EXPECT_EQ(dialog->total->Position(), 100);
    // The form goes once the events queued now have run, after the worker's last call returned.
    Application->ProcessMessages();
  }
}

// The stop waits for the worker's next check; no finish and no on-done follow.
TEST_F(DlgBestandherstelTest, AStopWaitsForTheWorkerAndEndsWithoutOnDone) {
  Person(u"Jan", u"Jansen");
  const uint32_t unused = tree->GetTextPool(orvfPlaats)->WriteString(u"Nergensdorp", true);
  TBestandsherstel* dialog = Open(true);
  objHerstelWerker* worker = dialog->Worker();
  // Holds the worker inside a step until the stop is requested; otherwise a quick run could finish
  // first and call on-done.
  worker->OnStep = [worker](uint32_t) {
    while (!worker->IsStopRequested()) std::this_thread::yield();
  };
  dialog->StartThread();
  // No wait follows, so the worker must be gone and exclusive access released by the time this
  // returns.
  dialog->butStopClick(nullptr);
  EXPECT_EQ(dialog->butStop->Caption().ToUtf8(), "Moment");
  EXPECT_FALSE(dialog->butStop->Enabled());
  EXPECT_EQ(dialog->Worker(), nullptr);
  EXPECT_EQ(done_, 0);
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_EQ(tree->GetTextPool(orvfPlaats)->getText(unused).ToUtf8(), "Nergensdorp");
  Application->ProcessMessages();
}

}  // namespace
