// What is left of an earlier run or another running instance, as the opening meets it: two
// openings at once, a torn last record, and changes the user chose not to save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "recordfiles/FaultInjection.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/WorkFolderState.h"

namespace {

namespace fs = std::filesystem;
using treetest::U;

constexpr const char* kInUse = "is al in een andere Orvelin-sessie geopend";

std::string NewTree(const std::string& name) {
  const std::string path = testsupport::ScratchFolder("openrace") + "/" + name + ".orvf";
  Stamboom maker(nullptr, true);
  EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  return path;
}

// A child that opens the tree once the write end of `start` is closed: 0 when it got the tree (and keeps it a
// while), 1 when it was refused with the in-use message, 2 for anything else.
pid_t StartOpener(const std::string& path, const int (&start)[2]) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::close(start[1]);
  char byte = 0;
  while (::read(start[0], &byte, 1) < 0) {
  }
  treetest::ExpectBoxes(1);
  auto* tree = new Stamboom(nullptr, true);
  const bool opened = tree->Open(U(path), false);
  const std::vector<std::string> shown = treetest::ShownTexts();
  if (opened && shown.empty()) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::_exit(0);
  }
  ::_exit(!opened && shown.size() == 1 && shown[0].find(kInUse) != std::string::npos ? 1 : 2);
}

int ExitCode(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StamboomOpenRace, OfTwoOpeningsAtOnceOneGetsTheTreeAndTheOtherIsToldItIsInUse) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const std::string path = NewTree("Race" + std::to_string(round));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const pid_t first = StartOpener(path, start);
    const pid_t second = StartOpener(path, start);
    ::close(start[0]);
    ::close(start[1]);  // both start now
    std::vector<int> codes = {ExitCode(first), ExitCode(second)};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{0, 1}));
  }
}

// A kill between the header and the text of a new text leaves a torn record at the end of the
// pool: the next opening cuts it off and says that the last run did not end properly.
TEST(StamboomOpenRace, ATornTextAtTheEndOfAPoolIsCutOffWithTheNotice) {
  const std::string path = NewTree("Torn");
  ASSERT_EQ(testsupport::RunInChildProcess([&] {
              auto* tree = new Stamboom(nullptr, true);
              if (!tree->Open(U(path), false)) return 1;
              PERSOON_REC person;
              person.Surname = tree->GetTextPool(orvfAchternaam)->WriteString(u"Jansen", true);
              if (tree->Personen().AddPersoon(person, true) == 0) return 2;
              ArmFaultPoint("txtfile-append-header");
              tree->GetTextPool(orvfPlaats)->WriteString(u"Amsterdam", true);
              return 3;
            }),
            kFaultExitCode);
  treetest::ExpectBoxes(1);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  const std::vector<std::string> shown = treetest::ShownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Orvelin is de vorige keer niet goed afgesloten.", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("Plaats"), std::string::npos) << shown[0];
  // The work before the kill is kept; the torn text is gone, and the pool takes new texts.
  EXPECT_EQ(tree.Personen().List().Count(), 1u);
  EXPECT_TRUE(tree.CheckFormats().empty());
  TxtFile<char16_t>& places = *tree.GetTextPool(orvfPlaats);
  const uint32_t id = places.WriteString(u"Utrecht", true);
  EXPECT_EQ(places.getText(id), u"Utrecht");
}

// After "No" to the save question the working folder is marked as holding nothing the container
// lacks before the close goes on: a kill in the close cannot bring the changes back.
TEST(StamboomOpenRace, DiscardedChangesDoNotComeBackAfterAKillInTheClose) {
  const std::string path = NewTree("Discard");
  ASSERT_EQ(testsupport::RunInChildProcess([&] {
              auto* tree = new Stamboom(nullptr, true);
              if (!tree->Open(U(path), false)) return 1;
              if (tree->Personen().AddPersoon(PERSOON_REC(), true) == 0) return 2;
              tree->DiscardChanges();
              return 0;  // killed before the close: nothing of the close ran
            }),
            0);
  treetest::ExpectBoxes(1);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  EXPECT_EQ(treetest::ShownTexts(), std::vector<std::string>{});
  EXPECT_EQ(tree.Personen().List().Count(), 0u);
  EXPECT_FALSE(tree.IsModified());
}

}  // namespace
