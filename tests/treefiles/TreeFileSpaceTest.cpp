/*
 * Checks the space rules for Save As and Restore against one table of free space and tree size,
 * both in bytes. Each row gives the expected verdict of both functions, since the same numbers can
 * lead to different ones.
 */
#include "treefiles/TreeFileSpace.h"

#include <gtest/gtest.h>

namespace {

using treefilespace::RestoreSpace;
using treefilespace::SaveAsSpace;
using treefilespace::Verdict;

constexpr int64_t kMiB = 1048576;

TEST(TreeFileSpace, SaveAsAndRestoreDecideByTheirRules) {
  struct Case {
    int64_t Free;
    int64_t Size;
    Verdict SaveAs;
    Verdict Restore;
  };
  // For a tree of 3 MiB, one byte too few is refused, exactly 3 MiB makes Save As ask, and 6 MiB
  // is enough.
  const Case cases[] = {
      {-1, 3 * kMiB, Verdict::Ask, Verdict::Enough},          // unknown: never blocks
      {3 * kMiB - 1, 3 * kMiB, Verdict::Refuse, Verdict::Refuse},
      {3 * kMiB, 3 * kMiB, Verdict::Ask, Verdict::Refuse},     // written, but not opened from there
      {6 * kMiB, 3 * kMiB, Verdict::Enough, Verdict::Enough},
      {3 * kMiB, 1 * kMiB, Verdict::Ask, Verdict::Ask},        // 2 MiB to unpack, under 5 MiB to open
      {5 * kMiB, 1 * kMiB, Verdict::Enough, Verdict::Enough},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Free << " free, " << c.Size);
    EXPECT_EQ(SaveAsSpace(c.Free, c.Size), c.SaveAs);
    EXPECT_EQ(RestoreSpace(c.Free, static_cast<uint64_t>(c.Size)), c.Restore);
  }
  EXPECT_EQ(treefilespace::Megabytes(5242880).ToUtf8(), "5");
}

}  // namespace
