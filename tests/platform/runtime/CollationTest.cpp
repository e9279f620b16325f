/*
 * Checks that Compare gives one fixed order of texts, and that SortKey and sorts on several
 * threads agree with it. Runs of digits count as numbers unless the digits argument turns that
 * off, and the flags take case and diacritics out of the comparison. SortWith hands Compare to
 * std::sort, whose behaviour is undefined when a comparison contradicts itself, so the tests also
 * look at swapped pairs and at equal texts.
 */
#include "platform/runtime/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

using Collation::Compare;
using Collation::IgnoreCase;
using Collation::IgnoreDiacritics;

namespace {

std::vector<UnicodeString> Texts(std::initializer_list<const char16_t*> texts) {
  return std::vector<UnicodeString>(texts.begin(), texts.end());
}

// Equal texts give 0, so neither counts as less than the other, as std::sort demands.
void SortWith(std::vector<UnicodeString>& texts, unsigned flags) {
  std::sort(texts.begin(), texts.end(),
            [flags](const UnicodeString& a, const UnicodeString& b) { return Compare(a, b, flags) < 0; });
}

}  // namespace

TEST(Collation, FixedOrderWithDigitRunsDiacriticsAndCase) {
  const std::vector<UnicodeString> order = Texts({
      u"", u"a", u"A", u"a b", u"a-b", u"a2", u"a10", u"a10b", u"ab", u"b", u"e", u"é", u"É", u"f",
      u"item 9", u"item 10", u"Jan 9", u"Jan 10", u"Jan 100", u"Jansen", u"Ólafsson", u"Zoë",
  });
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = 0; j < order.size(); ++j) {
      // The place in the list is the whole expectation: a2 stands before a10 because 2 < 10,
      // although the character 1 comes before 2. Comparing all pairs, and not just neighbours,
      // also finds an order that runs in a circle.
      const int expected = i < j ? -1 : (i > j ? 1 : 0);
      EXPECT_EQ(Compare(order[i], order[j], 0), expected) << order[i] << " / " << order[j];
    }
  }
  std::vector<UnicodeString> shuffled = order;
  // A constant seed repeats the same shuffle on each run, so a failure can be reproduced.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  SortWith(shuffled, 0);
  EXPECT_EQ(shuffled, order);
}

TEST(Collation, FlagsDecideWhatCounts) {
  struct Case { const char16_t* a; const char16_t* b; unsigned flags; bool digits; int expected; };
  const unsigned both = IgnoreCase | IgnoreDiacritics;
  // With digit runs, item 9 comes before item 10 because 9 < 10. Without them the first difference
  // is the character 9 against 1, which turns the result around.
  const Case cases[] = {
      {u"abc", u"ABC", 0, true, -1},
      {u"abc", u"ABC", IgnoreCase, true, 0},
      {u"É", u"é", IgnoreCase, true, 0},
      {u"é", u"e", IgnoreCase, true, 1},
      {u"é", u"E", both, true, 0},
      {u"Müller", u"MULLER", both, true, 0},
      {u"é", u"e", IgnoreDiacritics, true, 0},
      {u"é", u"É", IgnoreDiacritics, true, -1},  // case still counts
      // Blanks and punctuation are never ignored.
      {u"a-b", u"ab", both, true, -1},
      {u"a b", u"ab", both, true, -1},
      {u"a.b", u"ab", both, true, -1},
      {u"'s-Gravenhage", u"sGravenhage", both, true, -1},
      {u"", u"", both, true, 0},
      {u"", u"a", both, true, -1},
      {u"a", u"", 0, true, 1},
      {u"item 9", u"item 10", 0, true, -1},
      {u"Jan 9", u"jan 10", IgnoreCase, true, -1},
      // The old order: digits one by one, and only the case flag.
      {u"item 9", u"item 10", 0, false, 1},
      {u"é", u"e", both, false, 1},
      {u"ABC", u"abc", IgnoreCase, false, 0},
      {u"abc", u"ABC", 0, false, -1},
  };
  for (const Case& c : cases) {
    const UnicodeString a(c.a), b(c.b);
    EXPECT_EQ(Compare(a, b, c.flags, c.digits), c.expected)
        << a << " / " << b << " flags " << c.flags << " digits " << c.digits;
    // Swapping the texts must flip the sign and leave 0 at 0.
    EXPECT_EQ(Compare(b, a, c.flags, c.digits), -c.expected);
  }
}

TEST(Collation, ThreadsSortAlikeAtOnce) {
  const char16_t* names[] = {u"Jansen", u"de Vries", u"Bakker", u"Müller",
                             u"Ólafsson", u"van Dijk", u"BOS"};
  std::mt19937 random(3);
  std::vector<UnicodeString> texts;
  // Seven names, 500 numbers and seven names allow 24,500 texts, so 20,000 draws can be expected
  // to repeat some, and equal texts take part in the sort.
  for (int i = 0; i < 20000; ++i) {
    texts.push_back(UnicodeString(names[random() % 7]) + u" " + IntToStr(random() % 500) + u" " +
                    UnicodeString(names[random() % 7]));
  }
  const unsigned flagSets[] = {0, IgnoreCase, IgnoreCase | IgnoreDiacritics};
  std::vector<std::vector<UnicodeString>> expected;
  // The reference is sorted on this thread before the others start.
  for (unsigned flags : flagSets) {
    expected.push_back(texts);
    SortWith(expected.back(), flags);
  }
  // Six sorts over three flag sets: t % 3 gives each set two threads, so equal and different flags
  // run side by side.
  std::vector<std::vector<UnicodeString>> results(6, texts);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t) {
    // Each thread writes only to its own element of results. The index is captured by value
    // because the loop goes on changing it.
    threads.emplace_back([&, t] { SortWith(results[t], flagSets[t % 3]); });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < results.size(); ++t) EXPECT_EQ(results[t], expected[t % 3]) << "thread " << t;
}

// Sorting by keys must give the order of Compare itself, equal texts included.
TEST(Collation, SortKeysOrderAsCompareDoes) {
  const std::vector<UnicodeString> texts = Texts({
      u"", u"a", u"A", u"a b", u"a-b", u"a2", u"a10", u"ab", u"e", u"é", u"É", u"e\u0301", u"Jan 9",
      u"jan 10", u"Jan 100", u"Ólafsson", u"Zoë", u"ab\u0001c", u"abc", u"\U0001F600", u"Ω",
  });
  auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
  for (unsigned flags : {0u, 1u, 0x20u, 0x21u}) {
    for (bool digits : {true, false}) {
      for (const UnicodeString& a : texts) {
        for (const UnicodeString& b : texts) {
          // Comparing keys may give a number of any size, while Compare gives -1, 0 or 1, so only
          // the sign is used. A 0 has to match as well: texts that compare equal need equal keys.
          const int keys = sign(Collation::SortKey(a.view(), flags, digits).compare(Collation::SortKey(b.view(), flags, digits)));
          EXPECT_EQ(keys, Compare(a, b, flags, digits)) << a << " / " << b << " flags " << flags << " digits " << digits;
        }
      }
    }
  }
}
