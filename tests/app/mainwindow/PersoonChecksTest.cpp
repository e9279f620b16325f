// The check command of the main window run as a person runs it: from the menu, through the wizard's
// buttons, again while the result list of the first run is still open, and with Volgende clicked
// while a run goes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "checks/dialogs/sFrmControle.h"
#include "checks/dialogs/sWizControle.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomPersonen.h"

namespace {

using personwindowtest::PersonWindowTest;

class CheckCommandTest : public PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
    nsProgrammaSettings::Check.Gender = true;  // the one check: a sex that is not recorded
    const std::string path = testsupport::ScratchFolder("controle") + "/Familie.orvf";
    mainwindowtest::MakeFixtureTree(path);
    Start(path);
    PERSOON_REC nobody(0);
    nobody.Sex = Geslacht::Onbekend;
    unknown = window->Tree()->Personen().AddPersoon(nobody, true);
  }
  void TearDown() override {
    for (TfrmControle* list : ResultLists()) list->Free();
    nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
    PersonWindowTest::TearDown();
  }
  static std::vector<TfrmControle*> ResultLists() {
    Simulate::ProcessEvents();
    std::vector<TfrmControle*> found;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (auto* list = dynamic_cast<TfrmControle*>(Screen->Forms(i)); list && list->Visible()) found.push_back(list);
    }
    return found;
  }
  // Stamboom > Controleer gegevens; `inWizard` acts in the wizard once it shows, before Volgende.
  void RunChecks(const std::function<void(TdlgWizControle&)>& inWizard = {}) {
    Script().PushForm([inWizard](TForm& form) {
      auto& wizard = dynamic_cast<TdlgWizControle&>(form);
      if (inWizard) inWizard(wizard);
      Simulate::Click(wizard.ButVolgende);
    });
    window->Comp<TMenuItem>("MenuStamboomControleer")->Click();
  }
  uint32_t unknown = 0;
};

// Each run opens a result list of its own beside the lists still open.
TEST_F(CheckCommandTest, ASecondRunOpensASecondListBesideTheFirst) {
  RunChecks();
  RunChecks();
  EXPECT_TRUE(user.Texts(DialogRequest::Error).empty()) << user.Texts(DialogRequest::Error).front();
  const std::vector<TfrmControle*> lists = ResultLists();
  ASSERT_EQ(lists.size(), 2u);
  for (TfrmControle* list : lists) {
    ASSERT_EQ(list->Regels.size(), 1u);
    EXPECT_EQ(list->Regels[0].Persoon1, unknown);
  }
  EXPECT_NE(lists[0]->Name(), lists[1]->Name());
  // The first closed, a third run still opens its list.
  lists[0]->Close();
  RunChecks();
  EXPECT_EQ(ResultLists().size(), 2u);
}

// Volgende clicked while the run goes (the run lets the clicks through) starts no second run: one
// list, each finding once.
TEST_F(CheckCommandTest, VolgendeClickedDuringTheRunStartsNoSecondRun) {
  int clicks = 0;
  int tries = 0;
  TdlgWizControle* shown = nullptr;
  // Clicked at the run's first pause, once the run is under way on its page.
  std::function<void()> clickDuringRun = [&] {
    if (shown && shown->PageControl1->ActivePageIndex() == 2 && shown->Visible()) {
      ++clicks;
      Simulate::Click(shown->ButVolgende);
    } else if (++tries < 1000) {
      QueueOnMainThread(clickDuringRun);
    }
  };
  RunChecks([&](TdlgWizControle& wizard) {
    shown = &wizard;
    QueueOnMainThread(clickDuringRun);
  });
  shown = nullptr;  // the wizard is gone
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(user.Texts(DialogRequest::Error).empty()) << user.Texts(DialogRequest::Error).front();
  const std::vector<TfrmControle*> lists = ResultLists();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->Regels.size(), 1u);
}

}  // namespace
