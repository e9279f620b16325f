#include "platform/runtime/AtomicFileSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Exception.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A folder with the files a, b and c holding "old a", "old b", "old c".
std::string OldFolder(const std::string& hint) {
  const std::string folder = testsupport::ScratchFolder(hint);
  for (const char* name : {"a", "b", "c"}) WriteBytes(folder + "/" + name, std::string("old ") + name);
  return folder;
}

std::string Contents(const std::string& folder) {
  std::string all;
  for (const char* name : {"a", "b", "c"}) all += ReadBytes(folder + "/" + name) + ";";
  return all;
}

}  // namespace

TEST(AtomicFileSet, CommitReplacesEveryStagedFileAndLeavesNothingElse) {
  const std::string folder = OldFolder("set-commit");
  AtomicFileSet set(U(folder), u"mark");
  EXPECT_EQ(set.Stage(U(folder + "/a"), "new ", "a"), U(folder + "/a~~~"));
  set.Stage(U(folder + "/b"), "new b");
  set.Stage(U(folder + "/a"), "newer a");  // staged again: the later contents count
  EXPECT_EQ(Contents(folder), "old a;old b;old c;");
  set.Commit();
  EXPECT_EQ(Contents(folder), "newer a;new b;old c;");
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THROW(set.Stage(U(folder + "/sub/d"), "x"), EFCreateError);
}

// A staged copy that something outside removed before the commit stops it before the mark: every
// old file stays, and nothing of the set is left.
TEST(AtomicFileSet, ACopyGoneBeforeTheCommitStopsItWithTheOldFilesInPlace) {
  const std::string folder = OldFolder("set-gone");
  {
    AtomicFileSet set(U(folder), u"mark");
    set.Stage(U(folder + "/a"), "new a");
    const UnicodeString copy = set.Stage(U(folder + "/b"), "new b");
    fs::remove(copy.ToUtf8());
    EXPECT_THROW(set.Commit(), Exception);
  }
  EXPECT_EQ(Contents(folder), "old a;old b;old c;");
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AtomicFileSet, AnAbandonedSetLeavesTheFilesAndRunsItsUndoSteps) {
  const std::string folder = OldFolder("set-abandon");
  int undone = 0;
  {
    AtomicFileSet set(U(folder), u"mark");
    set.Stage(U(folder + "/a"), "new a");
    set.OnAbandon([&] { ++undone; });
  }
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(Contents(folder), "old a;old b;old c;");
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a", "b", "c"}));
}

// Files staged from other threads at places reserved in order keep the order of their places,
// whatever order they were written in: in the mark's list (read here where a rename failed after
// the mark, which is then kept) and in the undo steps.
TEST(AtomicFileSet, FilesStagedFromThreadsKeepTheOrderOfTheirPlaces) {
  const auto stageBackwards = [](AtomicFileSet& set, const std::string& folder, std::vector<std::string>& undone) {
    const AtomicFileSet::Place a = set.ReservePlace();
    const AtomicFileSet::Place b = set.ReservePlace();
    for (const auto& [place, name] : {std::pair{b, "b"}, std::pair{a, "a"}}) {
      std::thread([&, place = place, name = std::string(name)] {
        set.StageAt(place, U(folder + "/" + name), "new " + name);
        set.OnAbandonAt(place, [&undone, name] { undone.push_back(name); });
      }).join();
    }
    set.Stage(U(folder + "/c"), "new c");  // a place after both
    set.OnAbandon([&undone] { undone.push_back("c"); });
  };
  std::vector<std::string> undone;
  const std::string abandoned = OldFolder("set-places-abandon");
  {
    AtomicFileSet set(U(abandoned), u"mark");
    stageBackwards(set, abandoned, undone);
  }
  EXPECT_EQ(undone, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Contents(abandoned), "old a;old b;old c;");

  const std::string folder = OldFolder("set-places-mark");
  fs::remove(folder + "/c");
  fs::create_directories(folder + "/c/in");  // the copy of c cannot be renamed over it
  AtomicFileSet set(U(folder), u"mark");
  stageBackwards(set, folder, undone);
  EXPECT_THROW(set.Commit(), EWriteError);
  EXPECT_EQ(ReadBytes(folder + "/mark"), "a\nb\nc\n");
  EXPECT_EQ(ReadBytes(folder + "/a") + ReadBytes(folder + "/b"), "new anew b");
}

// What a kill leaves at each stage of a commit, and what the recovery makes of it.
TEST(AtomicFileSet, RecoveryGivesTheOldFilesOrTheNewOnes) {
  struct Case {
    const char* left;
    bool withMark;
    std::vector<std::string> copies;   // of a and b, with the new contents
    std::vector<std::string> renamed;  // copies that were renamed into place already
    AtomicFileSet::Recovery result;
    const char* contents;
  } cases[] = {
      {"nothing", false, {}, {}, AtomicFileSet::Recovery::Nothing, "old a;old b;old c;"},
      {"copies without the mark", false, {"a", "b"}, {}, AtomicFileSet::Recovery::Dropped, "old a;old b;old c;"},
      {"the mark and both copies", true, {"a", "b"}, {}, AtomicFileSet::Recovery::Finished, "new a;new b;old c;"},
      {"the mark and one copy left", true, {"b"}, {"a"}, AtomicFileSet::Recovery::Finished, "new a;new b;old c;"},
      {"the mark alone", true, {}, {"a", "b"}, AtomicFileSet::Recovery::Finished, "new a;new b;old c;"},
  };
  for (const Case& c : cases) {
    const std::string folder = OldFolder("set-recover");
    for (const std::string& name : c.copies) WriteBytes(folder + "/" + name + "~~~", "new " + name);
    for (const std::string& name : c.renamed) WriteBytes(folder + "/" + name, "new " + name);
    if (c.withMark) WriteBytes(folder + "/mark", "a\nb\n../c\n");  // a name outside is never taken
    if (!c.withMark && !c.copies.empty()) WriteBytes(folder + "/mark~~~", "a\nb\n");  // not renamed yet
    EXPECT_EQ(AtomicFileSet::Recover(U(folder), u"mark"), c.result) << c.left;
    EXPECT_EQ(Contents(folder), c.contents) << c.left;
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a", "b", "c"})) << c.left;
  }
}

TEST(AtomicFileSet, ANewSetFinishesTheMarkOfAnEarlierOne) {
  const std::string folder = OldFolder("set-earlier");
  WriteBytes(folder + "/c~~~", "new c");
  WriteBytes(folder + "/mark", "c\n");
  AtomicFileSet set(U(folder), u"mark");
  EXPECT_EQ(Contents(folder), "old a;old b;new c;");
  EXPECT_FALSE(fs::exists(folder + "/mark"));
}
