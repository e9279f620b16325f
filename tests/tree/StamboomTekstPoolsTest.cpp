// The text operations of the tree's pools that windows use instead of the pools themselves.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/PersonFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

namespace {

using Texts = std::vector<UnicodeString>;

class TextPools : public persontest::TreeTest {
 protected:
  StamboomTeksten& Teksten() { return tree->Teksten(); }
};

// A text is stored once: storing it again, in another case in a pool that ignores case, finds it;
// the exact form keeps a spelling of its own beside it; finding and reading answer what was stored.
TEST_F(TextPools, StoreFindAndReadTexts) {
  const uint32_t leiden = Teksten().StoreText(orvfPlaats, u"Leiden");
  ASSERT_NE(leiden, 0u);
  EXPECT_EQ(Teksten().StoreText(orvfPlaats, u"Leiden"), leiden);
  EXPECT_EQ(Teksten().StoreText(orvfPlaats, u"LEIDEN"), leiden);
  EXPECT_EQ(Teksten().FindText(orvfPlaats, u"leiden"), leiden);
  EXPECT_EQ(Teksten().FindText(orvfPlaats, u"Delft"), 0u);
  const uint32_t exact = Teksten().StoreExactText(orvfPlaats, u"LEIDEN");
  EXPECT_NE(exact, leiden);
  EXPECT_EQ(Teksten().Text(orvfPlaats, exact), u"LEIDEN");
  EXPECT_EQ(Teksten().Text(orvfPlaats, leiden), u"Leiden");
  EXPECT_EQ(Teksten().StoreText(orvfPlaats, u""), 0u);
  EXPECT_EQ(Teksten().Text(orvfPlaats, 0), u"");
  EXPECT_EQ(Teksten().Text(orvfPlaats, 9999), u"");
  const uint32_t zwolle = Teksten().StoreText(orvfPlaats, u"Zwolle");
  EXPECT_EQ(Teksten().FindNearestText(orvfPlaats, u"M"), zwolle);
  EXPECT_EQ(Teksten().Texts(orvfPlaats), (Texts{u"Leiden", u"LEIDEN", u"Zwolle"}));
}

// The completions of a typed text: the texts that begin with it, case aside, in the pool's order and
// at most as many as asked; none for an empty text, without a match, or with auto-completion off.
TEST_F(TextPools, CompletionsOfATypedText) {
  for (const char16_t* name : {u"Berg", u"Bergen", u"berger", u"Bos", u"Aa", u"Bergh"})
    Teksten().StoreText(orvfAchternaam, name);
  Teksten().SetAutoAanvullen(true);
  EXPECT_EQ(Teksten().Completions(orvfAchternaam, u"berg", 8), (Texts{u"Berg", u"Bergen", u"berger", u"Bergh"}));
  EXPECT_EQ(Teksten().Completions(orvfAchternaam, u"BERG", 2), (Texts{u"Berg", u"Bergen"}));
  EXPECT_EQ(Teksten().Completions(orvfAchternaam, u"Bo", 8), (Texts{u"Bos"}));
  EXPECT_TRUE(Teksten().Completions(orvfAchternaam, u"Ca", 8).empty());
  EXPECT_TRUE(Teksten().Completions(orvfAchternaam, u"", 8).empty());
  Teksten().SetAutoAanvullen(false);
  EXPECT_TRUE(Teksten().Completions(orvfAchternaam, u"berg", 8).empty());
}

// The case rule of a pool, and its change.
TEST_F(TextPools, CaseRuleOfAPool) {
  Teksten().StoreText(orvfCode, u"A1");
  ASSERT_FALSE(Teksten().IsCaseSensitive(orvfCode));
  EXPECT_TRUE(Teksten().SetCaseSensitive(orvfCode, true));
  EXPECT_TRUE(Teksten().IsCaseSensitive(orvfCode));
  EXPECT_NE(Teksten().StoreText(orvfCode, u"a1"), Teksten().FindText(orvfCode, u"A1"));
  UnicodeString pair;
  EXPECT_TRUE(Teksten().FindDubbeleTeksten(orvfCode, pair));
  EXPECT_TRUE(Teksten().IsCaseSensitive(orvfCode));
}

// While the pools are not open nothing is stored and every answer is empty.
TEST_F(TextPools, AClosedTreeHasNoPools) {
  tree->Close();
  EXPECT_FALSE(Teksten().HasPool(orvfPlaats));
  EXPECT_EQ(Teksten().StoreText(orvfPlaats, u"Leiden"), 0u);
  EXPECT_EQ(Teksten().StoreExactText(orvfPlaats, u"Leiden"), 0u);
  EXPECT_EQ(Teksten().FindText(orvfPlaats, u"Leiden"), 0u);
  EXPECT_EQ(Teksten().FindNearestText(orvfPlaats, u"Leiden"), 0u);
  EXPECT_EQ(Teksten().Text(orvfPlaats, 1), u"");
  EXPECT_TRUE(Teksten().Texts(orvfPlaats).empty());
  EXPECT_TRUE(Teksten().Completions(orvfPlaats, u"L", 8).empty());
  EXPECT_FALSE(Teksten().IsCaseSensitive(orvfCode));
  EXPECT_FALSE(Teksten().SetCaseSensitive(orvfCode, true));
  UnicodeString pair;
  EXPECT_FALSE(Teksten().FindDubbeleTeksten(orvfCode, pair));
}

}  // namespace
