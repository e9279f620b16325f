/*
 * Checks the small system helpers against fixed expectations: the recent reports list, fitting a
 * size in a box, edges of a rectangle, the simulated old system, the last-error box and the folder
 * questions. The helpers under test read and write globals, so the fixture empties the list before
 * and after a test and puts the two flags back. List tests fill RecentReports through SetList,
 * call one helper and read the result through List or straight from the slots. The two tests at
 * the end do without the fixture and bring their own dialog and translation state.
 */
#include "core/SystemHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/StringTool.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/SystemInfo.h"
#include "tests/support/TranslationScope.h"

namespace {

class SystemHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { RecentReports.fill(UnicodeString()); }
  // The flags are global, so a test that stops halfway at a failed assertion would otherwise leave
  // SimulateXP on for the tests after it.
  void TearDown() override {
    SimulateXP = false;
    UseDigitsAsNumbers = true;
    RecentReports.fill(UnicodeString());
  }

  // Writes by index without a check, so entries may not outnumber the slots of RecentReports.
  // Slots after the last entry stay empty because of the fill.
  static void SetList(const std::vector<UnicodeString>& entries) {
    RecentReports.fill(UnicodeString());
    for (size_t i = 0; i < entries.size(); ++i) RecentReports[i] = entries[i];
  }
  // Skips empty slots, so a gap in the middle does not show here. Tests that care about the
  // position look at RecentReports itself.
  static std::vector<UnicodeString> List() {
    std::vector<UnicodeString> filled;
    for (const UnicodeString& entry : RecentReports) {
      if (!entry.IsEmpty()) filled.push_back(entry);
    }
    return filled;
  }
  // Gives distinct, predictable paths: Paths(3) is /r/0.qrp, /r/1.qrp and /r/2.qrp.
  static std::vector<UnicodeString> Paths(int count) {
    std::vector<UnicodeString> paths;
    for (int i = 0; i < count; ++i) paths.push_back(UnicodeString(u"/r/") + IntToStr(i) + u".qrp");
    return paths;
  }
};

TEST_F(SystemHelpersTest, SimulatedOldSystemChangesNameAndTextOrder) {
  EXPECT_TRUE(IsWindows7OrLater());
  EXPECT_EQ(GetWindowsName(), SystemInfo::OperatingSystemName());
  SimulateXP = true;
  EXPECT_EQ(GetWindowsName(), u"Windows XP");
  // Changing SimulateXP alone is not enough here: the flag that Compare depends on is set by this
  // call, so it follows each switch.
  UpdateUseDigitsAsNumbers();
  EXPECT_FALSE(UseDigitsAsNumbers);
  // Compared character by character, '9' comes after '1', so "item 9" sorts behind "item 10". With
  // digits taken as numbers 9 would come before 10.
  EXPECT_EQ(nsStringTool::Compare(u"item 9", u"item 10", 0), 1);
  SimulateXP = false;
  UpdateUseDigitsAsNumbers();
  EXPECT_TRUE(UseDigitsAsNumbers);
}

TEST_F(SystemHelpersTest, AddRecentReportPutsThePathFirst) {
  AddRecentReport(u"/r/a.qrp");
  AddRecentReport(u"/r/b.qrp");
  EXPECT_EQ(List(), (std::vector<UnicodeString>{u"/r/b.qrp", u"/r/a.qrp"}));

  std::vector<UnicodeString> paths = Paths(6);
  SetList(paths);
  // A path already in the list moves instead of being added twice: entry 3 goes to the front, 0 to
  // 2 each shift down one place, and 4 and 5 keep theirs.
  AddRecentReport(paths[3]);
  EXPECT_EQ(List(), (std::vector<UnicodeString>{paths[3], paths[0], paths[1], paths[2], paths[4], paths[5]}));

  paths = Paths(10);
  SetList(paths);
  AddRecentReport(u"/r/new.qrp");
  std::vector<UnicodeString> expected{u"/r/new.qrp"};
  // The list holds ten, so the new path pushes out the oldest: paths[0] to paths[8] follow it and
  // paths[9] is gone.
  expected.insert(expected.end(), paths.begin(), paths.end() - 1);
  EXPECT_EQ(List(), expected);
  AddRecentReport(paths[8]);  // the last entry of a full list
  EXPECT_EQ(RecentReports[0], paths[8]);
  // After the previous step paths[8] stood in slot 9 and paths[7] in slot 8. Moving paths[8] to
  // the front shifts paths[7] into the last slot, and nothing is lost.
  EXPECT_EQ(RecentReports[9], paths[7]);
}

TEST_F(SystemHelpersTest, RemoveRecentReportClosesTheGap) {
  SetList({u"/r/only.qrp"});
  RemoveRecentReport(u"/r/only.qrp");
  for (const UnicodeString& entry : RecentReports) EXPECT_TRUE(entry.IsEmpty());

  std::vector<UnicodeString> paths = Paths(10);
  SetList(paths);
  RemoveRecentReport(paths[4]);
  std::vector<UnicodeString> expected = paths;
  expected.erase(expected.begin() + 4);
  EXPECT_EQ(List(), expected);
  // Entries 5 to 9 moved up to slots 4 to 8, so the last slot must be blank and not a second copy
  // of paths[9]. List alone would show such a copy but not where the empty slot is.
  EXPECT_TRUE(RecentReports[9].IsEmpty());

  RemoveRecentReport(u"/r/absent.qrp");
  EXPECT_EQ(List(), expected);

  SetList({u"/r/a.qrp", u"/r/b.qrp", u"/r/a.qrp"});  // only the first equal entry goes
  RemoveRecentReport(u"/r/a.qrp");
  EXPECT_EQ(List(), (std::vector<UnicodeString>{u"/r/b.qrp", u"/r/a.qrp"}));
}

TEST_F(SystemHelpersTest, IsRecentReportLooksAtTheFirstEntriesOnly) {
  // The blank third slot ends the search, which is why the fourth path is not found even with n at
  // 10. The count may also exceed the list, as 99 does.
  SetList({u"/r/a.qrp", u"/r/b.qrp", u"", u"/r/c.qrp"});
  struct Case {
    const char16_t* path;
    int n;
    bool expected;
  };
  const Case cases[] = {{u"/r/a.qrp", 1, true}, {u"/r/b.qrp", 1, false}, {u"/r/b.qrp", 2, true},
                        {u"/r/a.qrp", 0, false}, {u"/r/c.qrp", 10, false},  // after the empty entry
                        {u"/r/b.qrp", 99, true}, {u"", 10, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsRecentReportBefore(c.path, c.n), c.expected) << UnicodeString(c.path) << " " << c.n;
  }
}

TEST_F(SystemHelpersTest, FitSizeInBoxKeepsProportions) {
  struct Case {
    int width, height, maxWidth, maxHeight;
    int newWidth, newHeight;
  };
  // The smaller of the two ratios counts: 400x400 in 200x100 gives 0.5 and 0.25, so 100x100. A
  // size that already fits is not enlarged, as 100x80 in 200x200 shows, and zero sides or a zero
  // box must not lead to a division by zero.
  const Case cases[] = {
      {100, 80, 200, 200, 100, 80},  {200, 200, 200, 200, 200, 200}, {1000, 800, 200, 200, 200, 160},
      {800, 1000, 200, 200, 160, 200}, {1000, 100, 200, 200, 200, 20}, {100, 1000, 200, 200, 20, 200},
      {400, 400, 200, 100, 100, 100},  {300, 0, 200, 200, 200, 0},     {10, 10, 0, 0, 0, 0},
      {0, 10, 0, 0, 0, 0},
      // Single-precision rounding leaves the scaled side one short; the other side is the box's.
      {16, 64, 14, 56, 13, 56},      {30, 50, 27, 45, 26, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight);
    // Starting at -1 shows that the function really writes its results, also in the rows that
    // expect 0.
    int w = -1;
    int h = -1;
    FitSizeInBox(c.width, c.height, c.maxWidth, c.maxHeight, w, h);
    EXPECT_EQ(w, c.newWidth);
    EXPECT_EQ(h, c.newHeight);
  }
}

TEST_F(SystemHelpersTest, FitSizeInBoxAlwaysFitsTheBox) {
  // The fixed seed gives the same sizes on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    const int width = 1 + static_cast<int>(random() % 5000);
    const int height = 1 + static_cast<int>(random() % 5000);
    const int maxWidth = 1 + static_cast<int>(random() % 800);
    const int maxHeight = 1 + static_cast<int>(random() % 800);
    int w = 0;
    int h = 0;
    FitSizeInBox(width, height, maxWidth, maxHeight, w, h);
    ASSERT_LE(w, maxWidth) << width << "x" << height << " in " << maxWidth << "x" << maxHeight;
    ASSERT_LE(h, maxHeight) << width << "x" << height << " in " << maxWidth << "x" << maxHeight;
    // Without this a result of 1x1 would pass the two checks above. The size must touch a side of
    // the box or be the original one.
    ASSERT_TRUE(w == maxWidth || h == maxHeight || (w == width && h == height))
        << width << "x" << height << " in " << maxWidth << "x" << maxHeight;
  }
}

TEST_F(SystemHelpersTest, PointInRectCountsTheEdges) {
  const TRect rect{10, 20, 30, 40};
  struct Case {
    TPoint point;
    bool inside;
  };
  // Inside runs from 10 to 30 across and 20 to 40 down, both ends included. Each outside point is
  // one step past a different edge.
  const Case cases[] = {{{10, 20}, true}, {{30, 40}, true}, {{20, 30}, true}, {{9, 30}, false},
                        {{31, 30}, false}, {{20, 19}, false}, {{20, 41}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(c.point, rect), c.inside) << c.point.x << "," << c.point.y;
  }
}

}  // namespace

TEST(SystemHelpers, ShowLastErrorShowsTheCodeAndClearsIt) {
  const testsupport::TranslationScope language(testsupport::TranslationScope::Pairs{{u"Error", u"Fout"}});
  HeadlessDialogs::Reset();
  // The answer is queued before the call, because ShowLastError opens its box during the call.
  HeadlessDialogs::PushAnswer(mrOk);
  // Code 2 is ENOENT on Linux, which gives the system text checked below; the caption is the
  // translated word followed by the number.
  FileSystem::SetLastErrorCode(2);
  ShowLastError();
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Caption, u"Fout 2");
  EXPECT_EQ(shown[0].Text, u"No such file or directory");
  EXPECT_EQ(shown[0].BoxKind, DialogRequest::Error);
  EXPECT_EQ(FileSystem::LastErrorCode(), 0);
  HeadlessDialogs::Reset();
}

TEST(SystemHelpers, ProgramFilesTestAnswersOutsideWithTheFolders) {
  struct Case { const char16_t* path; const char16_t* outer; const char16_t* own; };
  // The first function gives the parent of the program's own folder, the second the own folder:
  // /usr/lib/ against /usr/lib/orvelin/. A program in the root has no parent, and a bare name has
  // neither.
  const Case cases[] = {
      {u"/usr/lib/orvelin/orvelin", u"/usr/lib/", u"/usr/lib/orvelin/"},
      {u"/orvelin", u"", u"/"},
      {u"orvelin", u"", u""},
  };
  for (const Case& c : cases) {
    UnicodeString folder;
    EXPECT_TRUE(IsOutsideProgramFilesFolder(c.path, folder));
    EXPECT_EQ(folder, c.outer) << UnicodeString(c.path);
    // The same variable is passed again, so the second call must replace the text of the first,
    // also with an empty one.
    EXPECT_FALSE(IsInProgramFilesFolder(c.path, folder));
    EXPECT_EQ(folder, c.own) << UnicodeString(c.path);
  }
}
