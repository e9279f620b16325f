/*
 * Checks how source kinds turn into names and back, how typed text is completed to a kind, and in
 * which order CompareBron puts sources. The first tests call free functions that need no tree. The
 * fixture's tests build BRON records whose texts lie in the fixture's own tree, and hand that same
 * tree to the comparer so that the text numbers can be looked up.
 */
#include "tree/objBron.h"

#include <gtest/gtest.h>

#include <array>

#include "settings/nsProgrammaSettings.h"
#include "tests/support/TranslationScope.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

TEST(objBronTest, KindNamesAndCodes) {
  struct Case {
    int32_t code;
    const char16_t* name;
    int32_t back;  // the code the name leads back to
  } const cases[] = {
      {0, u"Geboorte", 0},   {1, u"Geboorteaangifte", 1},   {5, u"Kerkelijk huwelijk", 5},
      {8, u"Overlijdenaangifte", 8}, {11, u"Overig", 11}, {12, u"Alle", 12},
      {13, u"Onbekend", -1}, {-1, u"Onbekend", -1},
  };
  for (const Case& c : cases) {
    // Codes 13 and -1 both give Onbekend, and that name leads back to -1, so 13 does not survive
    // the round trip.
    EXPECT_EQ(GetBronSoortTekst(c.code), c.name) << c.code;
    EXPECT_EQ(GetBronSoortCode(c.name), c.back) << c.code;
  }
  EXPECT_EQ(GetBronSoortCode(u"geboorte"), -1);
  EXPECT_EQ(GetBronSoortCode(u""), -1);
}

// The first kind in code order whose name starts with the typed text wins, whatever the case: "O"
// fits Ondertrouw (3), Overlijden (7) and Overig (11) and gives 3. Alle has code 12 but is not
// offered here.
TEST(objBronTest, CompletionOfATypedKind) {
  struct Case {
    const char16_t* typed;
    const char16_t* completed;
    int32_t code;
  } const cases[] = {
      {u"", u"Geboorte", 0},
      {u"geboorte", u"Geboorte", 0},
      {u"GEBOORTEA", u"Geboorteaangifte", 1},
      {u"O", u"Ondertrouw", 3},
      {u"overl", u"Overlijden", 7},
      {u"Alle", u"Onbekend", -1},
      {u"Xyz", u"Onbekend", -1},
      {u"Overlijdenaangifte en meer", u"Onbekend", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VulBronSoortAan(c.typed), c.completed) << UnicodeString(c.typed);
    EXPECT_EQ(GetBronSoortCodeVanInvoer(c.typed), c.code) << UnicodeString(c.typed);
  }
  EXPECT_TRUE(BegintMetTekst(u"Doop", u""));
  EXPECT_FALSE(BegintMetTekst(u"Do", u"Doop"));
}

TEST(objBronTest, NamesAreTheTranslatedOnes) {
  const testsupport::TranslationScope scope({{u"Doop", u"Baptism"}, {u"Onbekend", u"Unknown"}});
  EXPECT_EQ(GetBronSoortTekst(2), u"Baptism");
  EXPECT_EQ(GetBronSoortCode(u"Baptism"), 2);
  EXPECT_EQ(GetBronSoortCode(u"Doop"), -1);
  EXPECT_EQ(GetBronSoortCodeVanInvoer(u"bap"), 2);
  EXPECT_EQ(VulBronSoortAan(u"zzz"), u"Unknown");
}

class objBronOrderTest : public ::testing::Test {
 protected:
  BRON Source(uint32_t number, int32_t kind, const char16_t* archive = nullptr, uint32_t deed = 0,
              const char16_t* note = nullptr) {
    BRON bron(number);
    bron.Kind = kind;
    if (archive) bron.Archive = tree.Text(orvfNotitie, archive);
    bron.DeedNumber = deed;
    if (note) bron.Note = tree.Text(orvfNotitie, note);
    return bron;
  }

  recordtest::TreeScope tree;
};

TEST_F(objBronOrderTest, SortKeysDecideInTurn) {
  using Keys = std::array<int, 5>;
  struct Case {
    const char* name;
    // Unfilled places are 0, and a 0 ends the list: {0, 2} never reaches key 2, which would put
    // Geboorte before Overlijden. Keys such as 6 and -1 are passed over, and the next one decides.
    Keys keys;
    BRON first, second;
  } const cases[] = {
      {"type, then note; no note before a note", {2, 5}, Source(9, 2), Source(1, 2, nullptr, 0, u"x")},
      {"type names, not codes", {2, 5}, Source(1, 2), Source(2, 0)},  // "Doop" before "Geboorte"
      {"same type, no notes: by number", {2, 5}, Source(1, 2), Source(2, 2)},
      {"number first, whatever follows", {1, 2}, Source(1, 7), Source(2, 0)},
      {"no keys: by number", {0, 2}, Source(1, 7), Source(2, 0)},
      {"archive ignoring case", {3}, Source(5, 0, u"gemeente"), Source(4, 0, u"Rijksarchief")},
      {"deed as a number", {4}, Source(5, 0, nullptr, 9), Source(4, 0, nullptr, 10)},
      {"unknown keys are skipped", {6, -1, 4}, Source(5, 0, nullptr, 1), Source(4, 0, nullptr, 2)},
  };
  for (const Case& c : cases) {
    const CompareBron order(tree.get(), c.keys);
    EXPECT_TRUE(order(c.first, c.second)) << c.name;
    EXPECT_FALSE(order(c.second, c.first)) << c.name;
  }
}

TEST_F(objBronOrderTest, LayoutKeysAreReadAtEveryComparison) {
  nsProgrammaSettings::SourceList.ColumnSort = {4, 0, 0, 0, 0};
  // Without keys of its own the comparer follows the layout: deed 1 before 5 under key 4, then
  // number 1 before 2 once the column becomes 1.
  const CompareBron order(tree.get());
  const BRON a = Source(2, 0, nullptr, 1);
  const BRON b = Source(1, 0, nullptr, 5);
  EXPECT_TRUE(order(a, b));
  nsProgrammaSettings::SourceList.ColumnSort = {1, 0, 0, 0, 0};
  EXPECT_FALSE(order(a, b));
  EXPECT_FALSE(order(a, a));
}

}  // namespace
