/*
 * Checks the texts shown for a fact (FEIT) and the order CompareFeit gives facts. Fact makes a
 * bare record; the tree tests add texts to the pools of the fixture's tree and store the resulting
 * numbers in the record, so the functions under test must pick the right pool for the kind. The
 * ordering tests fix the shared clock first, since a fact without an end counts as lasting until
 * today, and clear it at the end. The last test holds the keyed Sort against std::sort with the
 * same comparer.
 */
#include "tree/objFeit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/PackedDate.h"
#include "platform/runtime/Clock.h"
#include "tests/support/TranslationScope.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

uint32_t Date(int day, int month, int year) { return PackedDate(day, month, year).GetValue(); }

FEIT Fact(int32_t kind, uint32_t start = 0, uint32_t end = 0) {
  FEIT feit;
  feit.Kind = kind;
  feit.StartDate = start;
  feit.EndDate = end;
  return feit;
}

// Two dates in one year collapse to that year, even with different days: 1 March and 5 November
// 1900 give 1900.
TEST(objFeitTest, PeriodShowsYearsOnly) {
  struct Case {
    uint32_t start, end;
    const char16_t* text;
  } const cases[] = {
      {Date(1, 3, 1900), Date(5, 11, 1900), u"1900"},
      {Date(1, 3, 1900), Date(5, 11, 1910), u"1900 - 1910"},
      {Date(1, 3, 1900), 0, u"vanaf 1900"},
      {0, Date(5, 11, 1910), u"tot 1910"},
      {0, 0, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFeitPeriodeTekst(Fact(FeitSoort::Beroep, c.start, c.end)), c.text);
  const testsupport::TranslationScope scope({{u"vanaf", u"from"}, {u"tot", u"until"}});
  EXPECT_EQ(GetFeitPeriodeTekst(Fact(FeitSoort::Beroep, Date(1, 1, 1900))), u"from 1900");
  EXPECT_EQ(GetFeitPeriodeTekst(Fact(FeitSoort::Beroep, 0, Date(1, 1, 1900))), u"until 1900");
}

TEST(objFeitTest, MatchRelevantKinds) {
  for (int32_t kind = -1; kind <= 11; ++kind) {
    const bool relevant = kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 7;
    EXPECT_EQ(Fact(kind).IsMatchRelevant(), relevant) << kind;
  }
}

class objFeitTreeTest : public ::testing::Test {
 protected:
  recordtest::TreeScope tree;
};

TEST_F(objFeitTreeTest, KindNamesAndValuesComeFromTheKindsPools) {
  struct Case {
    int32_t kind;
    orvf pool;
    const char16_t* name;
  } const cases[] = {
      {FeitSoort::Functie, orvfFunctie, u"Functie"},
      {FeitSoort::Heerlijkheid, orvfHeerlijkheid, u"Heerlijkheid"},
      {FeitSoort::Onderscheiding, orvfOnderscheiding, u"Onderscheiding"},
      {FeitSoort::Opleiding, orvfOpleiding, u"Opleiding"},
      {FeitSoort::Predikaat, orvfPredikaat, u"Predikaat"},
      {FeitSoort::Titel, orvfTitel, u"Titel"},
      {FeitSoort::Vermelding, orvfVermeld, u"Vermelding"},
  };
  for (const Case& c : cases) {
    FEIT feit = Fact(c.kind);
    // The text carries the kind's own name, so a look-up in another kind's pool cannot give the
    // expected value.
    feit.Value = tree.Text(c.pool, UnicodeString(u"waarde ") + c.name);
    EXPECT_EQ(GetFeitSoortTekst(feit, tree.get()), c.name);
    EXPECT_EQ(GetFeitWaardeTekst(feit, tree.get()), UnicodeString(u"waarde ") + c.name);
  }
  FEIT beroep = Fact(FeitSoort::Beroep);
  // An occupation lies in its own field, not in Value. The ampersand is escaped but the angle
  // brackets stay, so markup in a text is kept.
  beroep.Occupation = tree.Text(orvfBeroep, u"Smid & zoon <senior>");
  EXPECT_EQ(GetFeitSoortTekst(beroep, tree.get()), u"Beroep");
  EXPECT_EQ(GetFeitWaardeTekst(beroep, tree.get()), u"Smid &amp; zoon <senior>");
  FEIT religie = Fact(FeitSoort::Religie);
  religie.Religion = tree.Text(orvfReligie, u"RK");
  EXPECT_EQ(GetFeitWaardeTekst(religie, tree.get()), u"RK");
  // For a category the text in Value is the kind's name, which leaves nothing to show as the
  // value.
  FEIT categorie = Fact(FeitSoort::Categorie);
  categorie.Value = tree.Text(orvfCategorie, u"Lidmaatschap");
  EXPECT_EQ(GetFeitSoortTekst(categorie, tree.get()), u"Lidmaatschap");
  EXPECT_EQ(GetFeitWaardeTekst(categorie, tree.get()), u"");
  FEIT onbekend = Fact(11);
  // Value holds a number that the category pool knows, so the empty texts come from the kind and
  // not from a missing text.
  onbekend.Value = categorie.Value;
  EXPECT_EQ(GetFeitSoortTekst(onbekend, tree.get()), u"");
  EXPECT_EQ(GetFeitWaardeTekst(onbekend, tree.get()), u"");
}

TEST_F(objFeitTreeTest, AddressJoinsThePartsThatArePresent) {
  const uint32_t straat = tree.Text(orvfStraat, u"Dorpsstraat 1");
  const uint32_t plaats = tree.Text(orvfPlaats, u"Ede");
  const uint32_t land = tree.Text(orvfLand, u"Nederland");
  const uint32_t missing = 999;  // a number that the place pool does not hold
  struct Case {
    uint32_t street, place, country;
    const char* postcode;
    const char16_t* text;
  } const cases[] = {
      {straat, plaats, land, "6711 AB", u"Dorpsstraat 1, 6711 AB, Ede, Nederland"},
      {0, plaats, land, "", u"Ede, Nederland"},
      {straat, missing, 0, "", u"Dorpsstraat 1, "},
      {missing, plaats, 0, "", u"Ede"},
      {0, 0, 0, "", u""},
  };
  // A place number that finds no text still brings its separator, hence the trailing comma after
  // the street; a street that finds no text brings none, and the address starts at Ede.
  for (const Case& c : cases) {
    FEIT feit = Fact(FeitSoort::Adres);
    feit.Value = c.street;
    feit.Place = c.place;
    feit.Country = c.country;
    feit.SetPostcode(UnicodeString::FromUtf8(c.postcode));
    EXPECT_EQ(GetFeitWaardeTekst(feit, tree.get()), c.text);
  }
  FEIT amp = Fact(FeitSoort::Adres);
  amp.Place = tree.Text(orvfPlaats, u"Zoeterwoude & Rijndijk");
  EXPECT_EQ(GetFeitWaardeTekst(amp, tree.get()), u"Zoeterwoude &amp; Rijndijk");
}

TEST_F(objFeitTreeTest, SourceAndNoteAreEscapedAndNeedATree) {
  FEIT feit = Fact(FeitSoort::Titel, Date(1, 1, 1900));
  feit.Source = tree.Text(orvfBronTekst, u"Akte 12 & 13");
  feit.Note = tree.Text(orvfNotitie, u"<b>zeker</b> & waar");
  feit.Value = tree.Text(orvfCategorie, u"Adel");
  EXPECT_EQ(GetFeitBronTekst(feit, tree.get()), u"Akte 12 &amp; 13");
  EXPECT_EQ(GetFeitNotitieTekst(feit, tree.get()), u"<b>zeker</b> &amp; waar");
  // As a category this fact has a kind text when a tree is given, so its empty kind text below
  // comes from the null tree alone.
  feit.Kind = FeitSoort::Categorie;
  for (const UnicodeString& text : {GetFeitSoortTekst(feit, nullptr), GetFeitWaardeTekst(feit, nullptr),
                                    GetFeitBronTekst(feit, nullptr), GetFeitNotitieTekst(feit, nullptr)}) {
    EXPECT_TRUE(text.IsEmpty());
  }
  EXPECT_EQ(GetFeitPeriodeTekst(feit), u"vanaf 1900");
}

TEST_F(objFeitTreeTest, FactOrder) {
  // Today is fixed at 1 June 2024: an open fact then ends after one closed in 2000 and before one
  // closed in 2030.
  Clock::SetFixedNow(Clock::DateTime{2024, 6, 1, 12, 0, 0, 0});
  const CompareFeit order(tree.get(), true);
  // Stores the text number in the one field that belongs to the pool, so that two facts made this
  // way for the same kind and dates differ in a single key.
  const auto named = [this](orvf pool, const char16_t* text, int32_t kind, uint32_t start = 0, uint32_t end = 0) {
    FEIT feit = Fact(kind, start, end);
    const uint32_t id = tree.Text(pool, text);
    if (pool == orvfBronTekst) feit.Source = id;
    if (pool == orvfCategorie || pool == orvfFunctie || pool == orvfStraat) feit.Value = id;
    if (pool == orvfPlaats) feit.Place = id;
    if (pool == orvfNotitie) feit.Note = id;
    return feit;
  };
  // A source text that sorts as another text counts as that text.
  FEIT linked = named(orvfBronTekst, u"Zeta", FeitSoort::Beroep);
  // Zeta now sorts as Alpha and so comes before Beta; by its own letters it would come after.
  tree->GetTextPool(orvfBronTekst)->SetLink(linked.Source, tree.Text(orvfBronTekst, u"Alpha"), true);
  // The dates in the first three pairs point the other way, so a comparison that looked at dates
  // before the kind or the category name would fail.
  struct Case {
    const char* name;
    FEIT first, second;
  } const cases[] = {
      {"kind -1 before known kinds", Fact(-1, Date(1, 1, 2000)), Fact(FeitSoort::Adres)},
      {"kind 11 after known kinds", Fact(FeitSoort::Vermelding, Date(1, 1, 2000)), Fact(11)},
      {"category names before dates", named(orvfCategorie, u"aap", FeitSoort::Categorie, Date(1, 1, 2000)),
       named(orvfCategorie, u"Beer", FeitSoort::Categorie, Date(1, 1, 1900))},
      {"undated before dated", Fact(FeitSoort::Beroep), Fact(FeitSoort::Beroep, Date(1, 1, 1800))},
      {"an end date stands for a missing start", Fact(FeitSoort::Beroep, 0, Date(1, 1, 1850)),
       Fact(FeitSoort::Beroep, Date(1, 1, 1900))},
      {"closed before open", Fact(FeitSoort::Beroep, Date(1, 1, 1900), Date(1, 1, 2000)),
       Fact(FeitSoort::Beroep, Date(1, 1, 1900))},
      {"open ends today", Fact(FeitSoort::Beroep, Date(1, 1, 1900)),
       Fact(FeitSoort::Beroep, Date(1, 1, 1900), Date(1, 1, 2030))},
      {"source ignoring case", named(orvfBronTekst, u"archief", FeitSoort::Beroep),
       named(orvfBronTekst, u"Bidprentje", FeitSoort::Beroep)},
      {"a linked text sorts as its target", linked, named(orvfBronTekst, u"Beta", FeitSoort::Beroep)},
      {"no text before a text", Fact(FeitSoort::Functie), named(orvfFunctie, u"Burgemeester", FeitSoort::Functie)},
      {"value from the kind's pool", named(orvfFunctie, u"Notaris 2", FeitSoort::Functie),
       named(orvfFunctie, u"Notaris 10", FeitSoort::Functie)},
      {"place after the value", named(orvfPlaats, u"Aa", FeitSoort::Religie),
       named(orvfPlaats, u"Ab", FeitSoort::Religie)},
      {"note last of the texts", named(orvfNotitie, u"a", FeitSoort::Religie),
       named(orvfNotitie, u"b", FeitSoort::Religie)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(order(c.first, c.second)) << c.name;
    EXPECT_FALSE(order(c.second, c.first)) << c.name;
  }
  FEIT a = Fact(FeitSoort::Beroep, Date(1, 1, 1900));
  FEIT b = a;
  // The two facts differ in record number alone: 3 comes before 7 with the tie-break, and without
  // it neither comes first.
  a.RecordNr = 7;
  b.RecordNr = 3;
  EXPECT_TRUE(order(b, a));
  EXPECT_FALSE(order(a, b));
  EXPECT_FALSE(order(a, a));
  const CompareFeit noTieBreak(tree.get(), false);
  EXPECT_FALSE(noTieBreak(a, b));
  EXPECT_FALSE(noTieBreak(b, a));
  Clock::ClearFixedNow();
}

TEST_F(objFeitTreeTest, KeyedSortGivesThePlainSortsOrder) {
  Clock::SetFixedNow(Clock::DateTime{2024, 6, 1, 12, 0, 0, 0});
  // Texts that tie: equal ignoring case, and a text linked to another one.
  const auto texts = [this](orvf pool) {
    // Number 0 stands for no text and is drawn like the others. ids[1] is Amsterdam, so the link
    // below makes Zzz sort as Amsterdam.
    std::vector<uint32_t> ids = {0};
    for (const char16_t* text : {u"Amsterdam", u"amsterdam", u"Zwolle", u"\u00c9pe", u"epe", u"Notaris 10", u"Notaris 2"}) {
      ids.push_back(tree.Text(pool, text));
    }
    const uint32_t linked = tree.Text(pool, u"Zzz");
    tree->GetTextPool(pool)->SetLink(linked, ids[1], true);
    ids.push_back(linked);
    return ids;
  };
  const std::vector<uint32_t> sources = texts(orvfBronTekst), streets = texts(orvfStraat),
                              functions = texts(orvfFunctie), categories = texts(orvfCategorie),
                              places = texts(orvfPlaats), notes = texts(orvfNotitie);
  const uint32_t about = uint32_t(PackedDate::About) << 26, after = uint32_t(PackedDate::After) << 26;
  // The list mixes near neighbours, one day with and without a qualifier, dates with the day or
  // month left out, and a day after the fixed today, so that start, end and today meet in many
  // combinations.
  const std::vector<uint32_t> dates = {0,
                                       Date(1, 1, 1900),
                                       Date(1, 1, 1900) | about,
                                       Date(1, 1, 1900) | after,
                                       Date(31, 12, 1899) | after,
                                       Date(0, 0, 1900),
                                       Date(0, 6, 1900) | uint32_t(PackedDate::Before) << 26,
                                       Date(2, 1, 2030),
                                       0x8000'0000u | Date(1, 1, 50)};
  std::mt19937 random(11);
  const auto pick = [&random](const std::vector<uint32_t>& from) { return from[random() % from.size()]; };
  const int32_t kinds[] = {-1, FeitSoort::Adres, FeitSoort::Beroep, FeitSoort::Categorie, FeitSoort::Functie, 11};
  std::vector<FEIT> facts(600);
  for (size_t i = 0; i < facts.size(); ++i) {
    FEIT& fact = facts[i];
    fact.Kind = kinds[random() % std::size(kinds)];
    fact.StartDate = pick(dates);
    fact.EndDate = pick(dates);
    fact.Source = pick(sources);
    // A number means something only within its pool, so the pool is chosen by the kind drawn
    // above.
    fact.Value = pick(fact.Kind == FeitSoort::Categorie ? categories
                      : fact.Kind == FeitSoort::Functie ? functions
                                                        : streets);
    fact.Place = pick(places);
    fact.Note = pick(notes);
    // Equal record numbers too: without the tie-break many facts compare equal.
    fact.RecordNr = static_cast<uint32_t>(i % 450);
  }
  for (bool tieBreak : {true, false}) {
    std::vector<FEIT*> plain;
    for (FEIT& fact : facts) plain.push_back(&fact);
    // Both lists must start in the same arrangement. Without the tie-break many facts compare
    // equal, and std::sort promises no order for those, so the lists match only if Sort leaves
    // ties where std::sort leaves them.
    std::vector<FEIT*> keyed = plain;
    const CompareFeit order(tree.get(), tieBreak);
    std::sort(plain.begin(), plain.end(), order);
    order.Sort(keyed);
    // The elements are pointers, so this compares which fact stands where and not just equal
    // contents.
    EXPECT_EQ(keyed, plain) << tieBreak;
  }
  std::vector<FEIT*> none;
  CompareFeit(tree.get(), true).Sort(none);
  EXPECT_TRUE(none.empty());
  FEIT single = facts[0];
  std::vector<FEIT*> one = {&single};
  CompareFeit(tree.get(), true).Sort(one);
  EXPECT_EQ(one[0], &single);
  Clock::ClearFixedNow();
}

}  // namespace
