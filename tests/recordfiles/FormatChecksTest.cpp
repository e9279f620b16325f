// The format rules on the smallest bytes that break each one.
#include "recordfiles/FormatChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recordfiles/TxtFile.h"

namespace {

using formatcheck::ScanPool;

// One pool record: tag, id, no link, the text with its terminating zero unit.
std::string Record(uint32_t tag, uint32_t id, const std::u16string& text) {
  // The length word counts bytes and includes the terminating zero unit: "Jansen" gives 2 * 6 + 2
  // = 14, so its whole record takes 16 + 14 = 30 bytes.
  const uint32_t words[4] = {tag, id, 0, static_cast<uint32_t>(2 * text.size() + 2)};
  std::string bytes(reinterpret_cast<const char*>(words), sizeof words);
  bytes.append(reinterpret_cast<const char*>(text.c_str()), 2 * text.size() + 2);
  return bytes;
}
// The cases below build on these two: 30 bytes with id 1 under a lead tag, then 26 bytes with id 2
// under the tag for later records.
const std::string kFirst = Record(txt::kTagCaseInsensitive, 1, u"Jansen");
const std::string kSecond = Record(txt::kTagNext, 2, u"Smit");

formatcheck::PoolScan Scan(const std::string& bytes) {
  return ScanPool(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

TEST(FormatChecks, PoolScanFindsEachBreakOfTheFraming) {
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t breaks;
    uint64_t duplicates;
    // Offset at which a cut last record starts, or -1 when the pool ends on a whole record.
    int64_t tornTail;
  };
  // The last byte belongs to the terminating unit, so that unit is no longer zero. The length word
  // is untouched, so the next record still starts at 30 and only one break is counted.
  std::string noZero = kFirst;
  noZero[noZero.size() - 1] = 'x';
  std::string oddLength = kFirst;
  // Byte 12 is the low byte of the length word, which drops from 14 to 3. The case keeps just 16 +
  // 3 bytes, so the record is complete by its own length and the odd length is the only break, not
  // a torn tail.
  oddLength[12] = 3;
  const Case cases[] = {
      {"an empty pool", "", 0, 0, -1},
      {"two whole records", kFirst + kSecond, 0, 0, -1},
      {"a deleted record keeps its place", kFirst + Record(txt::kTagNext, 0, u"weg") + kSecond, 0, 0, -1},
      {"a case-sensitive lead tag", Record(txt::kTagCaseSensitive, 1, u"a"), 0, 0, -1},
      {"a later tag in the lead", Record(txt::kTagNext, 1, u"a"), 1, 0, -1},
      {"a lead tag later on", kFirst + Record(txt::kTagCaseInsensitive, 2, u"b"), 1, 0, -1},
      {"a text without its terminating zero", noZero + kSecond, 1, 0, -1},
      {"an odd text length", oddLength.substr(0, 16 + 3), 1, 0, -1},
      {"zeros between records", kFirst + std::string(8, '\0') + kSecond, 1, 0, -1},
      {"an id stored twice", kFirst + Record(txt::kTagNext, 1, u"b"), 0, 1, -1},
      {"a last record cut in its text", kFirst + kSecond.substr(0, 20), 0, 0, int64_t(kFirst.size())},
      {"a last record cut in its header", kFirst + kSecond.substr(0, 6), 0, 0, int64_t(kFirst.size())},
  };
  // Both cut cases expect 30, the size of the first record. A torn tail is reported apart from the
  // framing breaks, which stay 0 there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const formatcheck::PoolScan scan = Scan(c.bytes);
    EXPECT_EQ(scan.FramingBreaks, c.breaks);
    EXPECT_EQ(scan.DuplicateIds, c.duplicates);
    EXPECT_EQ(scan.TornTail, c.tornTail);
  }
}

TEST(FormatChecks, PoolIdsAnswerMembershipDenseAndSparse) {
  formatcheck::PoolScan dense = Scan(kFirst + kSecond);
  EXPECT_TRUE(dense.Ids.Contains(1));
  EXPECT_TRUE(dense.Ids.Contains(2));
  EXPECT_FALSE(dense.Ids.Contains(3));
  EXPECT_FALSE(dense.Ids.Contains(0));
  formatcheck::PoolIds sparse;
  // This id lies above the signed 32-bit range and far from 7. Finish comes after the last Add and
  // before the lookups.
  sparse.Add(4000000000u);
  sparse.Add(7);
  EXPECT_EQ(sparse.Finish(), 0u);
  EXPECT_TRUE(sparse.Contains(4000000000u));
  EXPECT_TRUE(sparse.Contains(7));
  EXPECT_FALSE(sparse.Contains(8));
}

TEST(FormatChecks, FileSizesAreAHeaderAndWholeEntries) {
  // The sizes follow 20 + n * 8: 20 holds no entries and 36 holds two. 31 leaves 3 bytes after one
  // entry, so the partial slot starts at 20 + 8 = 28.
  EXPECT_TRUE(formatcheck::DataFileSizeFits(20, 8));
  EXPECT_TRUE(formatcheck::DataFileSizeFits(36, 8));
  EXPECT_FALSE(formatcheck::DataFileSizeFits(0, 8));
  EXPECT_FALSE(formatcheck::DataFileSizeFits(31, 8));
  EXPECT_EQ(formatcheck::PartialSlotStart(31, 8), 28);
  EXPECT_EQ(formatcheck::PartialSlotStart(36, 8), -1);
  // Unlike a data file, an index may be empty. Otherwise the same header applies: 84 = 20 + 2 *
  // 32.
  EXPECT_TRUE(formatcheck::IndexSizeFits(0, 32));
  EXPECT_TRUE(formatcheck::IndexSizeFits(20, 32));
  EXPECT_TRUE(formatcheck::IndexSizeFits(84, 32));
  EXPECT_FALSE(formatcheck::IndexSizeFits(31, 32));
  EXPECT_FALSE(formatcheck::IndexSizeFits(10, 32));
}

TEST(FormatChecks, LinksCountTheMissingMirrors) {
  struct Link {
    int a, b;
  };
  const auto mirror = [](Link& l) { std::swap(l.a, l.b); };
  // Compares both fields, so two links tie only when they are identical.
  const auto less = [](const Link& x, const Link& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
  EXPECT_EQ(formatcheck::LinksWithoutMirror(std::vector<Link>{{1, 2}, {2, 1}}, mirror, less), 0u);
  EXPECT_EQ(formatcheck::LinksWithoutMirror(std::vector<Link>{{1, 2}, {2, 1}, {3, 4}}, mirror, less), 1u);
  // A link stored twice needs its mirror twice.
  EXPECT_EQ(formatcheck::LinksWithoutMirror(std::vector<Link>{{1, 2}, {1, 2}, {2, 1}}, mirror, less), 1u);
  // Links out of order are compared as well as sorted ones, and the answer is the mirrors themselves.
  const auto missing = formatcheck::MissingMirrors(std::vector<Link>{{5, 6}, {2, 1}, {1, 2}, {3, 4}}, mirror, less);
  // {5, 6} and {3, 4} have no partner. Their mirrors {6, 5} and {4, 3} come back in sorted order,
  // so 4 precedes 6.
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].a, 4);
  EXPECT_EQ(missing[1].a, 6);
  EXPECT_EQ(formatcheck::LinksWithoutMirror(std::vector<Link>{{2, 1}, {1, 2}, {1, 2}}, mirror, less), 1u);
}

TEST(FormatChecks, ChecksRunOnThreadsAndKeepTheirOrder) {
  std::vector<std::function<std::vector<formatcheck::Finding>()>> checks;
  for (int i = 0; i < 20; ++i) {
    // Each check captures its index by value and reports it as the count, so the result at
    // position i shows which check filled it.
    checks.push_back([i] { return std::vector<formatcheck::Finding>{{UnicodeString(), formatcheck::Rule::PoolIds, uint64_t(i)}}; });
  }
  const auto found = formatcheck::RunChecks(checks, 4);
  ASSERT_EQ(found.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(found[i].Count, uint64_t(i));
  // An exception thrown inside a check must reach the caller with its type intact, even with
  // twenty other checks succeeding.
  checks.push_back([]() -> std::vector<formatcheck::Finding> { throw std::runtime_error("kapot"); });
  EXPECT_THROW(formatcheck::RunChecks(checks, 4), std::runtime_error);
}

}  // namespace
