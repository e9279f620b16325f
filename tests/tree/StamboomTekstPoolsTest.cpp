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

// The texts by position follow the pool's text order, each with its id and the id of the text it
// sorts as; a linked read yields that other text. Past the end the text is empty, the ids untouched.
TEST_F(TextPools, TextsByPositionWithWhatTheySortAs) {
  const uint32_t zwolle = Teksten().StoreText(orvfPlaats, u"Zwolle");
  const uint32_t delft = Teksten().StoreText(orvfPlaats, u"Delft");
  const uint32_t leyden = Teksten().StoreText(orvfPlaats, u"Leyden");
  const uint32_t leiden = Teksten().StoreText(orvfPlaats, u"Leiden");
  ASSERT_TRUE(Teksten().SetSortAs(orvfPlaats, leyden, leiden));
  EXPECT_EQ(Teksten().Count(orvfPlaats), 4u);
  struct Row {
    const char16_t* text;
    uint32_t id;
    uint32_t sortAs;
  };
  const std::vector<Row> rows = {{u"Delft", delft, 0}, {u"Leiden", leiden, 0}, {u"Leyden", leyden, leiden},
                                 {u"Zwolle", zwolle, 0}};
  for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
    uint32_t id = 0;
    uint32_t sortAs = 99;
    EXPECT_EQ(Teksten().TextAt(orvfPlaats, position, id, sortAs), rows[position].text) << position;
    EXPECT_EQ(id, rows[position].id) << position;
    EXPECT_EQ(sortAs, rows[position].sortAs) << position;
    uint32_t own = 0;
    EXPECT_EQ(Teksten().TextAt(orvfPlaats, position, own), rows[position].text) << position;
    EXPECT_EQ(own, rows[position].id) << position;
  }
  uint32_t id = 77;
  uint32_t sortAs = 88;
  EXPECT_EQ(Teksten().TextAt(orvfPlaats, 4, id, sortAs), u"");
  EXPECT_EQ(id, 77u);
  EXPECT_EQ(sortAs, 88u);
  EXPECT_EQ(Teksten().LinkedText(orvfPlaats, leyden), u"Leiden");
  EXPECT_EQ(Teksten().Text(orvfPlaats, leyden), u"Leyden");
  EXPECT_EQ(Teksten().LinkedText(orvfPlaats, delft), u"Delft");
  EXPECT_EQ(Teksten().LinkedText(orvfPlaats, 0), u"");
}

// A sort-as target is known as one until the link goes; a text then deleted is gone from the pool.
TEST_F(TextPools, SortAsLinksAndDeletion) {
  const uint32_t leyden = Teksten().StoreText(orvfPlaats, u"Leyden");
  const uint32_t leiden = Teksten().StoreText(orvfPlaats, u"Leiden");
  EXPECT_FALSE(Teksten().IsSortAsTarget(orvfPlaats, leiden));
  ASSERT_TRUE(Teksten().SetSortAs(orvfPlaats, leyden, leiden));
  EXPECT_TRUE(Teksten().IsSortAsTarget(orvfPlaats, leiden));
  EXPECT_FALSE(Teksten().IsSortAsTarget(orvfPlaats, leyden));
  ASSERT_TRUE(Teksten().SetSortAs(orvfPlaats, leyden, 0));
  EXPECT_FALSE(Teksten().IsSortAsTarget(orvfPlaats, leiden));
  EXPECT_EQ(Teksten().LinkedText(orvfPlaats, leyden), u"Leyden");
  Teksten().DeleteText(orvfPlaats, leiden);
  EXPECT_EQ(Teksten().Text(orvfPlaats, leiden), u"");
  EXPECT_EQ(Teksten().FindText(orvfPlaats, u"Leiden"), 0u);
  EXPECT_EQ(Teksten().Texts(orvfPlaats), (Texts{u"Leyden"}));
}

// A respelling keeps the id of the stored text; a text of another length or none stored is refused.
TEST_F(TextPools, RespellingKeepsTheId) {
  const uint32_t utrecht = Teksten().StoreText(orvfPlaats, u"Utrecht");
  EXPECT_TRUE(Teksten().Respell(orvfPlaats, u"UTRECHT"));
  EXPECT_EQ(Teksten().Text(orvfPlaats, utrecht), u"UTRECHT");
  EXPECT_EQ(Teksten().FindText(orvfPlaats, u"utrecht"), utrecht);
  EXPECT_FALSE(Teksten().Respell(orvfPlaats, u"Utrecht-Stad"));
  EXPECT_FALSE(Teksten().Respell(orvfPlaats, u"Delft"));
  EXPECT_EQ(Teksten().Texts(orvfPlaats), (Texts{u"UTRECHT"}));
}

// A text stored without marking leaves the pool out of the tree's changed files; the ordinary store
// puts it there.
TEST_F(TextPools, AnUnmarkedStoreLeavesThePoolOutOfTheChangedFiles) {
  tree->SetModified(false);
  ASSERT_TRUE(tree->GetDirtyFiles().IsEmpty());
  const uint32_t quiet = Teksten().StoreText(orvfPlaats, u"Stilleweg", false);
  ASSERT_NE(quiet, 0u);
  EXPECT_EQ(Teksten().Text(orvfPlaats, quiet), u"Stilleweg");
  EXPECT_TRUE(tree->GetDirtyFiles().IsEmpty()) << tree->GetDirtyFiles().ToUtf8();
  ASSERT_NE(Teksten().StoreText(orvfPlaats, u"Drukweg"), 0u);
  EXPECT_FALSE(tree->GetDirtyFiles().IsEmpty());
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
  EXPECT_EQ(Teksten().LinkedText(orvfPlaats, 1), u"");
  EXPECT_EQ(Teksten().Count(orvfPlaats), 0u);
  uint32_t id = 5;
  uint32_t sortAs = 6;
  EXPECT_EQ(Teksten().TextAt(orvfPlaats, 0, id, sortAs), u"");
  EXPECT_EQ(id, 5u);
  EXPECT_EQ(sortAs, 6u);
  EXPECT_FALSE(Teksten().Respell(orvfPlaats, u"Leiden"));
  EXPECT_FALSE(Teksten().SetSortAs(orvfPlaats, 1, 2));
  EXPECT_FALSE(Teksten().IsSortAsTarget(orvfPlaats, 2));
  Teksten().DeleteText(orvfPlaats, 1);
  EXPECT_TRUE(Teksten().Completions(orvfPlaats, u"L", 8).empty());
  EXPECT_FALSE(Teksten().IsCaseSensitive(orvfCode));
  EXPECT_FALSE(Teksten().SetCaseSensitive(orvfCode, true));
  UnicodeString pair;
  EXPECT_FALSE(Teksten().FindDubbeleTeksten(orvfCode, pair));
}

}  // namespace
