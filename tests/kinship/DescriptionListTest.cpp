/*
 * Pins the Dutch kinship wording: the table of rows, the terms and explanations looked up from it,
 * the degrees and prefixes used past it, and the text of a KinCode. A relation is a pair of
 * ancestor numbers, Up counted from A and Down from B, that meet at a shared ancestor. In both, 1
 * is the person, doubling a number gives the father, and doubling and adding one gives the mother.
 */
#include "kinship/DescriptionList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kinship/KinCode.h"

namespace {

const DescriptionList& List() { return DescriptionList::Get(); }

std::string Explanation(uint64_t up, uint64_t down, uint32_t sex, bool full) {
  return List().GetExplanation(up, down, sex, full, false).ToUtf8();
}

TEST(DescriptionListTest, TableHas991RowsOver191PairsSortedOnce) {
  const auto& rows = List().Rows();
  EXPECT_EQ(rows.size(), 991u);
  std::set<std::pair<uint64_t, uint64_t>> pairs;
  for (size_t i = 0; i < rows.size(); ++i) {
    pairs.insert({rows[i].Up, rows[i].Down});
    if (i > 0) {
      // A strict less-than between neighbours proves two things at once: the rows are sorted by
      // pair, sex and full, and no key occurs twice.
      const auto& a = rows[i - 1];
      const auto& b = rows[i];
      EXPECT_TRUE(std::tie(a.Up, a.Down, a.Sex, a.Full) < std::tie(b.Up, b.Down, b.Sex, b.Full)) << i;
    }
  }
  EXPECT_EQ(pairs.size(), 191u);
  EXPECT_EQ(&DescriptionList::Get(), &List());
}

// Sex is that of B: 0 is female, 1 is male and 2 leaves it open, which gives "dochter", "zoon" and
// "kind". Full is false for half relations.
struct QuotedRow {
  uint64_t Up;
  uint64_t Down;
  uint32_t Sex;
  bool Full;
  const char* Explanation;
};

// Every explanation the rules quote, male B unless told otherwise.
TEST(DescriptionListTest, ExplanationsReadThePathFromAToB) {
  // Read a number through its binary digits after the leading 1, 0 for father and 1 for mother. Up
  // 11 is 1011, so father, mother, mother: "vaders moeder haar moeder". Down 12 is 1100 and starts
  // at B: the mother, her father, and his father, who is A. That makes B a son of the daughter of
  // A's son: "zoon van zoons dochter".
  const QuotedRow rows[] = {
      {4, 1, 0, true, "vaders vader"},
      {7, 1, 0, true, "moeders moeder"},
      {8, 1, 0, true, "vaders vader zijn vader"},
      {11, 1, 0, true, "vaders moeder haar moeder"},
      {16, 1, 0, true, "vader van vaders vader zijn vader"},
      {17, 1, 0, true, "moeder van vaders vader zijn vader"},
      {1, 4, 1, true, "zoon van zoon"},
      {1, 6, 1, true, "zoon van dochter"},
      {1, 12, 1, true, "zoon van zoons dochter"},
      {1, 8, 2, true, "kind van zoons zoon"},
      {2, 2, 1, false, "halfbroer van vaderskant"},
      {3, 3, 1, false, "halfbroer van moederskant"},
      {2, 2, 2, false, "halfbroer of -zus van vaderskant"},
      {2, 4, 1, true, "zoon van broer"},
      {2, 4, 1, false, "zoon van halfbroer van vaderskant"},
      {3, 5, 1, false, "zoon van halfbroer van moederskant"},
      {2, 6, 1, true, "zoon van zus"},
      {2, 8, 1, true, "zoon van broers zoon"},
      {2, 8, 1, false, "zoon van halfbroers zoon"},
      {2, 10, 1, true, "zoon van zusters zoon"},
      {4, 2, 1, true, "vaders broer"},
      {4, 2, 1, false, "vaders halfbroer van vaderskant"},
      {6, 2, 1, true, "moeders broer"},
      {4, 2, 2, true, "vaders broer of zus"},
      {4, 2, 2, false, "vaders halfbroer of halfzus van vaderskant"},
      {4, 4, 1, true, "zoon van vaders broer"},
      {4, 4, 1, false, "zoon van vaders halfbroer"},
      {4, 6, 1, true, "zoon van vaders zus"},
      {4, 8, 1, true, "zoon van vaders broer zijn zoon"},
      {4, 10, 1, true, "zoon van vaders zuster haar zoon"},
      {8, 4, 1, true, "zoon van vaders vader zijn broer"},
      {8, 8, 1, true, "zoon van vaders vader zijn broers zoon"},
      {10, 10, 1, true, "zoon van vaders moeder haar zusters zoon"},
      {10, 6, 1, true, "zoon van vaders moeder haar zus"},
      {10, 6, 1, false, "zoon van vaders moeder haar halfzus"},
      {8, 2, 1, true, "vaders vader zijn broer"},
      {9, 3, 1, true, "vaders vader zijn broer"},
      {8, 2, 1, false, "vaders vader zijn halfbroer"},
      {16, 2, 1, true, "broer van vaders vader zijn vader"},
      {16, 2, 1, false, "halfbroer van vaders vader zijn vader"},
      {16, 4, 1, true, "zoon van de broer van vaders vader zijn vader"},
      {16, 6, 1, true, "zoon van de zus van vaders vader zijn vader"},
      {18, 2, 1, true, "broer van vaders vader zijn moeder"},
      // Empty: the proband, the parents, the children and full siblings.
      {1, 1, 0, true, ""},
      {2, 1, 1, true, ""},
      {1, 2, 1, true, ""},
      {1, 3, 0, false, ""},
      {2, 2, 1, true, ""},
      {3, 3, 0, true, ""},
  };
  for (const QuotedRow& row : rows) {
    EXPECT_EQ(Explanation(row.Up, row.Down, row.Sex, row.Full), row.Explanation)
        << row.Up << "." << row.Down << " sex " << row.Sex << " full " << row.Full;
  }
}

// Apart from the half rows' side, the wife's pair reads like her husband's.
TEST(DescriptionListTest, OddPartnerPairsReadAsTheirEvenPair) {
  for (const auto& row : List().Rows()) {
    // With a father at the top both numbers are even, and adding one to each gives his wife, as
    // from 8.2 to 9.3. Pairs with a 1 are skipped because there A or B is the top.
    if (row.Up < 2 || row.Down < 2 || row.Up % 2 != 0) continue;
    for (uint32_t sex = 0; sex <= 2; ++sex) {
      for (bool full : {true, false}) {
        UnicodeString even = List().GetExplanation(row.Up, row.Down, sex, full, false);
        const UnicodeString odd = List().GetExplanation(row.Up + 1, row.Down + 1, sex, full, false);
        std::string e = even.ToUtf8();
        const auto at = e.find("vaderskant");
        // The side is the one word that may differ. 10 is the length of "vaderskant", and a text
        // without it must match unchanged.
        if (at != std::string::npos) e.replace(at, 10, "moederskant");
        EXPECT_EQ(odd.ToUtf8(), e) << row.Up << "." << row.Down;
        EXPECT_EQ(List().GetDescription(row.Up + 1, row.Down + 1, sex, full, false),
                  List().GetDescription(row.Up, row.Down, sex, full, false));
      }
    }
  }
}

struct TermCase {
  uint64_t Up;
  uint64_t Down;
  uint32_t Sex;
  bool Full;
  bool Collateral;
  const char* Term;
  const char* Full2;  // mode 2
};

TEST(DescriptionListTest, TermsDegreesAndGeneratedAncestors) {
  // A degree is the sum of the generations on both sides: for 4.16 that is 2 + 4 = 6, for 16.16 it
  // is 4 + 4 = 8. For ancestors past the table the sex code decides the word, so 32.1 gives
  // "oudmoeder" for sex 0 although 32 is a father's number.
  const TermCase cases[] = {
      {1, 1, 1, true, false, "proband", "proband"},
      {2, 1, 0, false, false, "vader", "vader"},
      {3, 1, 1, true, false, "moeder", "moeder"},
      {5, 1, 2, true, false, "grootmoeder", "grootmoeder (vaders moeder)"},
      {31, 1, 2, true, false, "betovergrootmoeder", "betovergrootmoeder (moeder van moeders moeder haar moeder)"},
      {32, 1, 0, true, false, "oudmoeder", "oudmoeder"},
      {32, 1, 2, true, false, "oudouder", "oudouder"},
      {63, 1, 1, true, false, "oudvader", "oudvader"},
      {uint64_t{1} << 33, 1, 1, true, false, "voorvader", "voorvader"},
      {2, 2, 1, true, false, "broer", "broer"},
      {2, 2, 1, false, false, "[half] broer", "[half] broer (halfbroer van vaderskant)"},
      {2, 2, 2, false, false, "[half] broer of -zus", "[half] broer of -zus (halfbroer of -zus van vaderskant)"},
      {1, 8, 0, true, false, "achterkleindochter", "achterkleindochter (dochter van zoons zoon)"},
      {9, 3, 0, false, false, "oudtante", "oudtante (vaders vader zijn halfzus)"},
      {16, 2, 1, true, false, "overoudoom", "overoudoom (broer van vaders vader zijn vader)"},
      {8, 8, 2, true, false, "achterneef of achternicht", "achterneef of achternicht (kind van vaders vader zijn broers zoon)"},
      {16, 6, 0, true, false, "achternicht", "achternicht (dochter van de zus van vaders vader zijn vader)"},
      // Beyond the table.
      {4, 16, 1, true, true, "6de gr.", "verwant in 6de graad"},
      {4, 16, 1, true, false, "", ""},
      {1, 32, 1, true, false, "5de gr.", "verwant in 5de graad"},
      {32, 2, 1, true, true, "6de gr.", "verwant in 6de graad"},
      {16, 16, 1, true, true, "8ste gr.", "verwant in 8ste graad"},
      {uint64_t{1} << 10, uint64_t{1} << 9, 1, true, true, "19de gr.", "verwant in 19de graad"},
      {uint64_t{1} << 10, uint64_t{1} << 10, 1, true, true, "20ste gr.", "verwant in 20ste graad"},
      {uint64_t{1} << 11, uint64_t{1} << 10, 1, true, true, "21ste gr.", "verwant in 21ste graad"},
      {4, 7, 1, true, true, "", ""},  // parities differ: no path of one couple
      // A sex code outside 0 to 2 takes the first row of its pair: the female half row.
      {4, 4, 7, true, false, "nicht", "nicht (dochter van vaders halfbroer)"},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(List().GetDescription(c.Up, c.Down, c.Sex, c.Full, c.Collateral).ToUtf8(), c.Term) << c.Up << "." << c.Down;
    EXPECT_EQ(List().GetFullDescription(c.Up, c.Down, c.Sex, c.Full, c.Collateral).ToUtf8(), c.Full2)
        << c.Up << "." << c.Down;
  }
}

TEST(DescriptionListTest, GenerationPrefixes) {
  // The prefixes add up to p - 2: groot, overgroot and betovergroot stand for 1 to 3, oud for 4,
  // stam for 8, edel for 16 and voor for 32. For p = 17 the 15 splits into 8 + 4 + 3,
  // "stamoudbetovergroot". At 65 every part is used, and 66 gives an empty text.
  const std::pair<uint32_t, const char*> cases[] = {
      {2, ""},       {3, "groot"},      {4, "overgroot"},           {5, "betovergroot"},
      {6, "oud"},    {7, "oudgroot"},   {9, "oudbetovergroot"},     {10, "stam"},
      {17, "stamoudbetovergroot"},      {18, "edel"},               {34, "voor"},
      {65, "vooredelstamoudbetovergroot"}, {66, ""},
  };
  for (const auto& [p, prefix] : cases) EXPECT_EQ(GetGeneratiePrefix(p).ToUtf8(), prefix) << p;
}

TEST(KinCodeTest, TextFormAndGeneration) {
  struct Case {
    uint64_t Up, Down;
    uint32_t Width;
    const char* Text;
  };
  // Down is padded with zeros to at least two digits, or to Width if that is larger, and isn't cut
  // off, as 8.150 shows for Width 2. A Down of 0 or 1 is left out with its dot, and an Up of 0
  // leaves nothing before the dot.
  const Case cases[] = {{2, 1, 0, "2"},     {2, 2, 0, "2.02"},  {4, 12, 0, "4.12"}, {1, 4, 0, "1.04"},
                        {8, 150, 2, "8.150"}, {4, 10, 0, "4.10"}, {4, 5, 3, "4.005"}, {0, 5, 0, ".05"},
                        {3, 0, 0, "3"}};
  for (const Case& c : cases) {
    KinCode code(c.Up, c.Down, 0, false, 0);
    code.Width = c.Width;
    EXPECT_EQ(code.GetText().ToUtf8(), c.Text);
  }
  // The generation is the position of the highest set bit, and 0 for input 0. The number 3 is
  // binary 11, so its generation is 1.
  EXPECT_EQ(Generatie(1), 0u);
  EXPECT_EQ(Generatie(0), 0u);
  EXPECT_EQ(Generatie(3), 1u);
  EXPECT_EQ(Generatie((uint64_t{1} << 53) - 1), 52u);  // a float log2 rounds this up
  EXPECT_EQ(Generatie(UINT64_MAX), 63u);
}

}  // namespace
