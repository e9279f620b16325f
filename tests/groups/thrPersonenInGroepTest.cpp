/*
 * Runs the worker that puts a list of persons in name order, given either a group number or the
 * list itself, and checks its result, its refusal to start twice and its abort. The finish
 * callback is delivered on the main thread through the pending calls, so a test must keep
 * processing those, and the callback itself ends the run with Stop(true).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "groups/thrPersonenInGroep.h"
#include "tests/groups/GroepenFixture.h"
#include "tree/StamboomGroepen.h"
#include "tree/objGroep.h"

namespace groepentest {
namespace {

class PersonenInGroepTest : public FamilyTest {
 protected:
  void SetUp() override {
    MainThread::Init();
    FamilyTest::SetUp();
  }

  // Runs the user-interface thread's pending calls until the worker has handed its list back.
  void WaitUntilFinished(const bool& finished) {
    // A plain bool is enough because the callback sets it on this same thread, from inside
    // ProcessPendingCalls().
    while (!finished) {
      MainThread::ProcessPendingCalls();
      std::this_thread::yield();
    }
  }

  std::vector<uint32_t> Numbers(const std::vector<PERSOON_REC>& list) {
    std::vector<uint32_t> out;
    for (const PERSOON_REC& p : list) out.push_back(p.Number);
    return out;
  }
};

TEST_F(PersonenInGroepTest, GroupModeOrdersTheMembersAsTheNameOrderDoes) {
  // Two namesakes differ by number only; a call name stands in for missing first names.
  const uint32_t twin1 = Person(u"Kees", u"Smit", Geslacht::Man, Date(5, 5, 1950));
  const uint32_t twin2 = Person(u"Kees", u"Smit", Geslacht::Man, Date(5, 5, 1950));
  const uint32_t roep = PersonWith(nullptr, u"Smit", Geslacht::Man, 0,
                                   [&](PERSOON_REC& p) { p.CallName = Text(orvfVoornaam, u"Aart"); });
  GROEP groep;
  ASSERT_TRUE(tree->Groepen().AddGroep(groep));
  // Added out of order, with twin2 before twin1, so the order of insertion can't pass for the
  // sorted one.
  for (uint32_t n : {twin2, huis9, jan, twin1, kees, roep, anna, huis10}) {
    ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(n, ObjectSoort::Persoon, groep.GetNummer()));
  }
  std::vector<PERSOON_REC> list;
  ThreadPersonenInGroep holder;
  bool finished = false;
  ASSERT_TRUE(holder.Start(groep.GetNummer(), list, *tree, [&] {
    holder.Stop(true);
    finished = true;
  }));
  // No pending call has been processed yet, so the first run still counts as busy however fast the
  // worker is, and a second start must be refused.
  EXPECT_FALSE(holder.Start(list, *tree, [] {}));
  WaitUntilFinished(finished);
  EXPECT_TRUE(holder.IsNietGestart());

  std::vector<PERSOON_REC> expected = list;
  std::sort(expected.begin(), expected.end(), PersoonNaamLess(tree.get()));
  EXPECT_EQ(Numbers(list), Numbers(expected));
  const auto smit = Numbers(list);
  const auto at = [&](uint32_t n) { return std::find(smit.begin(), smit.end(), n) - smit.begin(); };
  EXPECT_LT(at(roep), at(kees));
  EXPECT_EQ(at(twin1) + 1, at(twin2));
}

TEST_F(PersonenInGroepTest, AnEmptyGroupStillFinishes) {
  GROEP groep;
  ASSERT_TRUE(tree->Groepen().AddGroep(groep));
  // Three blank records stand in the list beforehand; a run for an empty group must clear them.
  std::vector<PERSOON_REC> list(3);
  ThreadPersonenInGroep holder;
  bool finished = false;
  ASSERT_TRUE(holder.Start(groep.GetNummer(), list, *tree, [&] {
    holder.Stop(true);
    finished = true;
  }));
  WaitUntilFinished(finished);
  EXPECT_TRUE(list.empty());
}

TEST_F(PersonenInGroepTest, AnAbortWaitsForTheWorkerAndNeverCallsBack) {
  std::vector<PERSOON_REC> list;
  // Long enough that the worker is likely still sorting when the abort comes.
  for (uint32_t i = 0; i < 20000; ++i) list.push_back(Rec(all[i % all.size()]));
  ThreadPersonenInGroep holder;
  holder.Stop(false);  // nothing runs: nothing happens
  bool called = false;
  ASSERT_TRUE(holder.Start(list, *tree, [&] { called = true; }));
  holder.Stop(false);
  EXPECT_TRUE(holder.IsNietGestart());
  // Gives a callback that was already queued its chance to run, which must not happen after
  // Stop(false).
  MainThread::ProcessPendingCalls();
  EXPECT_FALSE(called);
  // The holder can start again after an abort.
  bool finished = false;
  ASSERT_TRUE(holder.Start(list, *tree, [&] {
    holder.Stop(true);
    finished = true;
  }));
  WaitUntilFinished(finished);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), PersoonNaamLess(tree.get())));
}

}  // namespace
}  // namespace groepentest
