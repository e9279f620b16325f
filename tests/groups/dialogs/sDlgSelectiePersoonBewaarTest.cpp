/*
 * Runs the window that walks a selection and stores the persons found as members of the group. The
 * tests cover a full run, a run stopped halfway and runs started by `FillGroep` through the
 * installed window function. That function is program-wide state, so the fixture clears it after
 * each test.
 */
#include "groups/dialogs/sDlgSelectiePersoonBewaar.h"

#include <gtest/gtest.h>

#include "groups/Selectie.h"
#include "groups/SelectieRun.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/groups/dialogs/GroepenVensterFixture.h"
#include "tree/StamboomGroepen.h"

namespace groepenvenstertest {
namespace {

class SelectieRunVensterTest : public GroepenVensterTest {
 protected:
  // The composition starts at jan and takes his descendants: a full run must store jan, kees and
  // piet, but not anna, who is his partner. The condition is stored before a test builds its
  // `Selectie` from the group. `other` plays the rest of the program.
  void SetUp() override {
    GroepenVensterTest::SetUp();
    groep = Group(u"Nageslacht", GroepSoort::Samenstelling);
    GroepSamenstelling nageslacht;
    nageslacht.SetOption(GroepSamenstelling::Person, false);
    nageslacht.SetOption(GroepSamenstelling::Descendant, true);
    EXPECT_TRUE(tree->Groepen().NewConditie(groep, jan, nageslacht));
    other = CreateForm<TForm>(nullptr);
    other->Show();
  }
  void TearDown() override {
    delete other;
    SetSelectieRunWindow(nullptr);
    GroepenVensterTest::TearDown();
  }
  uint32_t groep = 0;
  TForm* other = nullptr;
};

// Nothing else can be used while the walk runs; afterwards everything can again.
TEST_F(SelectieRunVensterTest, TheRunStoresTheMembersWithEveryOtherWindowDisabled) {
  const Selectie selectie(*tree, groep);
  TDlgSelectiePersoonBewaar* window = CreateForm<TDlgSelectiePersoonBewaar>(nullptr, 0u, selectie, *tree);
  // Proves that the callback was called; otherwise the checks inside it could be skipped
  // unnoticed.
  int steps = 0;
  window->OnStap = [&](TDlgSelectiePersoonBewaar& w) {
    ++steps;
    EXPECT_FALSE(other->Enabled());
    EXPECT_TRUE(w.Visible());
  };
  EXPECT_TRUE(window->Run());
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(other->Enabled());
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(Members(groep), (std::vector<uint32_t>{jan, kees, piet}));
  delete window;
}

TEST_F(SelectieRunVensterTest, StopKeepsWhatWasFoundAndTheFillMarksTheGroupOutOfDate) {
  // A function of the test's own, because `OnStap` has to be set between creating the window and
  // `Run`.
  SetSelectieRunWindow([](Stamboom& t, const Selectie& selectie, uint32_t persoon) {
    TDlgSelectiePersoonBewaar* window = CreateForm<TDlgSelectiePersoonBewaar>(nullptr, persoon, selectie, t);
    window->OnStap = [](TDlgSelectiePersoonBewaar& w) {
      // Stop is pressed from within the run, so where it ends does not depend on timing.
      if (w.IsRunning()) w.butStopClick(nullptr);
      EXPECT_EQ(w.butStop->Caption().ToUtf8(), "Moment");
      EXPECT_FALSE(w.butStop->Enabled());
    };
    const bool klaar = window->Run();
    delete window;
    return klaar;
  });
  const Selectie selectie(*tree, groep);
  EXPECT_FALSE(selectie.FillGroep(0));
  EXPECT_TRUE(tree->Groepen().GetGroep(groep).IsOutOfDate());
  // jan was stored before the stop and stays; piet, two generations on, was not reached.
  EXPECT_TRUE(tree->Groepen().IsGroepLid(jan, groep));
  EXPECT_FALSE(tree->Groepen().IsGroepLid(piet, groep));
  EXPECT_TRUE(other->Enabled());
}

TEST_F(SelectieRunVensterTest, TheInstalledWindowRunsEveryFillAndClearsTheMark) {
  GROEP g = tree->Groepen().GetGroep(groep);
  // Set beforehand, so that the fill has a mark to clear.
  g.SetOutdated(true);
  ASSERT_TRUE(tree->Groepen().WriteGroep(g));
  InstallSelectieRunWindow();
  const Selectie selectie(*tree, groep);
  EXPECT_TRUE(selectie.FillGroep(0));
  EXPECT_FALSE(tree->Groepen().GetGroep(groep).IsOutOfDate());
  EXPECT_EQ(Members(groep), (std::vector<uint32_t>{jan, kees, piet}));
  for (int i = 0; i < Screen->FormCount(); ++i)
    EXPECT_EQ(dynamic_cast<TDlgSelectiePersoonBewaar*>(Screen->Forms(i)), nullptr) << "the window is gone";
}

}  // namespace
}  // namespace groepenvenstertest
