// The relative lists built from a small tree, the kind tags, the typed set lookup and the set
// iteration that the person blocks share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/MemoList.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/PersonFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomRelaties.h"

namespace {

using enginetest::Streams;

// A small family built anew for each test. Jan has two partners: with Anna he has Kees, born to
// them, and Piet, adopted; with Els he has Rik. The fields hold numbers of persons and relations,
// not records, so the tests fetch a record from the tree when they need one.
class PersonListsTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    // Comes first, because the calls below add to the tree that the base class holds.
    TreeTest::SetUp();
    father = Person(u"Jan", u"Smit", Geslacht::Man, persontest::Date(1, 1, 1900));
    mother = Person(u"Anna", u"Bos", Geslacht::Vrouw, persontest::Date(1, 1, 1902));
    other = Person(u"Els", u"Veen", Geslacht::Vrouw, persontest::Date(1, 1, 1905));
    // Made before the relation with Els, so this is Jan's first one; the order of the partners in
    // the tests depends on it.
    marriage = Couple(father, mother);
    second = Couple(father, other, HuwelijkType::Samenwonen);
    first = Person(u"Kees", u"Smit", Geslacht::Man, persontest::Date(1, 1, 1925));
    adopted = Person(u"Piet", u"Smit", Geslacht::Man, persontest::Date(1, 1, 1927));
    half = Person(u"Rik", u"Veen", Geslacht::Man, persontest::Date(1, 1, 1930));
    // A child is linked to each parent apart, with the same relation number in both links; the two
    // links together make it a child of that couple.
    ChildOf(first, father, marriage);
    ChildOf(first, mother, marriage);
    ChildOf(adopted, father, marriage, RelatieSoort::Adoptie);
    ChildOf(adopted, mother, marriage, RelatieSoort::Adoptie);
    ChildOf(half, father, second);
    ChildOf(half, other, second);
  }

  void ChildOf(uint32_t child, uint32_t parent, uint32_t relation, int32_t qualifier = RelatieSoort::Biologisch) {
    // ASSERT leaves only this helper, not the test that calls it: after a failed link the test is
    // marked as failed but goes on.
    ASSERT_TRUE(Link(parent, child, RelatieType::Kind, relation, qualifier));
  }

  // The person numbers of a set in its order, with the kind tags.
  static std::vector<std::pair<uint32_t, uint32_t>> Numbers(USet& set) {
    // Sorts the caller's own set, so the order compared is that of Sort and not that of adding.
    set.Sort();
    std::vector<std::pair<uint32_t, uint32_t>> numbers;
    for (uint32_t i = 0; i < set.Count(); ++i) {
      const PersoonData* entry = set.Get(static_cast<int>(i));
      numbers.emplace_back(entry->Persoon.Number, personentry::KindTag(*entry));
    }
    return numbers;
  }

  PersoonData Entry(Sjab& sjab, uint32_t number) { return sjab.MakePersonEntry(Rec(number)); }

  // Takes the first link from a to b, whichever relation it belongs to; with two relations between
  // the same persons the later one cannot be reached this way. Without a link, at() throws and the
  // test fails.
  RELATIE_IDX PartnerLink(uint32_t a, uint32_t b) {
    const auto links = tree->Relaties().LinksOfPerson(
        a, [b](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.Verwant == b; });
    return links.at(0);
  }

  uint32_t father = 0, mother = 0, other = 0, first = 0, adopted = 0, half = 0, marriage = 0, second = 0;
};

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(PersonListsTest, ChildrenOfAPersonAndOfOneRelation) {
  Streams streams(u"");
  Sjab& sjab = streams.sjab;
  sjab.SetTree(tree.get());
  const PersoonData jan = Entry(sjab, father);
  USet all(true);
  // No relation and kind -1 set no limit: children of both partners and of every kind come along.
  // The second number of a pair is the kind tag, 122 for a biological child and 120 for an adopted
  // one.
  sjab.Relatives().AddChildren(jan, nullptr, all, -1);
  EXPECT_EQ(Numbers(all), (Pairs{{first, 122}, {adopted, 120}, {half, 122}}));

  USet adoptedOnly(true);
  sjab.Relatives().AddChildren(jan, nullptr, adoptedOnly, RelatieSoort::Adoptie);
  EXPECT_EQ(Numbers(adoptedOnly), (Pairs{{adopted, 120}}));

  // Inside a partner block: only the children that this couple shares.
  const RELATIE_IDX withAnna = PartnerLink(father, mother);
  USet ofMarriage(true);
  sjab.Relatives().AddChildren(jan, &withAnna, ofMarriage, -1);
  EXPECT_EQ(Numbers(ofMarriage), (Pairs{{first, 122}, {adopted, 120}}));
  const RELATIE_IDX withEls = PartnerLink(father, other);
  USet ofSecond(true);
  sjab.Relatives().AddChildren(jan, &withEls, ofSecond, -1);
  EXPECT_EQ(Numbers(ofSecond), (Pairs{{half, 122}}));
}

// Two relations of one couple: a child belongs to a relation by the links of both partners, and
// the children come by birth, then by number.
TEST_F(PersonListsTest, ChildrenOfOneOfTwoRelationsOfACouple) {
  // A second relation between the same two persons, so the partner's number alone no longer tells
  // which relation is meant.
  const uint32_t later = Couple(father, mother, HuwelijkType::Huwelijk, persontest::Date(1, 1, 1930));
  const uint32_t both = Person(u"Tom", u"Smit", Geslacht::Man, persontest::Date(1, 1, 1935));
  const uint32_t mixed = Person(u"Ida", u"Smit", Geslacht::Vrouw, persontest::Date(1, 1, 1940));
  const uint32_t twinB = Person(u"Bep", u"Smit", Geslacht::Vrouw, persontest::Date(1, 1, 1945));
  const uint32_t twinA = Person(u"Ans", u"Smit", Geslacht::Vrouw, persontest::Date(1, 1, 1945));
  const uint32_t eldest = Person(u"Wim", u"Smit", Geslacht::Man, persontest::Date(1, 1, 1921));
  ChildOf(both, father, later);
  ChildOf(both, mother, later);
  // Adopted by the father in the later relation, born to the mother in the first.
  ChildOf(mixed, father, later, RelatieSoort::Adoptie);
  ChildOf(mixed, mother, marriage);
  // The twins share a birth date and Bep is added first, so her lower number puts her before Ans.
  // Wim is added last but born first, in 1921, and has to lead the list.
  for (const uint32_t child : {twinB, twinA, eldest}) {
    ChildOf(child, father, marriage);
    ChildOf(child, mother, marriage);
  }
  Streams streams(u"");
  Sjab& sjab = streams.sjab;
  sjab.SetTree(tree.get());
  const auto childrenOf = [&](uint32_t parent, uint32_t partner, uint32_t relation) {
    // Selects by relation number as well, which PartnerLink does not do.
    const auto links = tree->Relaties().LinksOfPerson(parent, [&](const RELATIE_IDX& l) {
      return l.Type == RelatieType::Partner && l.Verwant == partner && l.HuwelijkId == relation;
    });
    // EXPECT and not ASSERT, since ASSERT cannot be used in a lambda that returns a value; the
    // test for an empty list below therefore guards front().
    EXPECT_EQ(links.size(), 1u);
    USet set(true);
    if (!links.empty()) sjab.Relatives().AddChildren(Entry(sjab, parent), &links.front(), set, -1);
    return Numbers(set);
  };
  ASSERT_EQ(PartnerLink(father, mother).HuwelijkId, marriage);
  // A child of another relation of the couple comes along when not both partners are its
  // biological parents and the relation is the first partner's first one with the other.
  EXPECT_EQ(childrenOf(father, mother, marriage),
            (Pairs{{eldest, 122}, {first, 122}, {adopted, 120}, {mixed, 120}, {twinB, 122}, {twinA, 122}}));
  // Piet is missing here although he is not a biological child of both: children of another
  // relation come along only with the couple's first one. Ida is here through her father's link,
  // with his tag 120; asked from the mother's side she has 122.
  EXPECT_EQ(childrenOf(father, mother, later), (Pairs{{both, 122}, {mixed, 120}}));
  EXPECT_EQ(childrenOf(mother, father, marriage),
            (Pairs{{eldest, 122}, {first, 122}, {adopted, 120}, {mixed, 122}, {twinB, 122}, {twinA, 122}}));
}

// The children of one relation come as in the parent's own list of children: by birth date as
// dates compare (an unknown date first, a month without a day before its days, before < exact =
// about < after within a day), then by birth time, then by number.
TEST_F(PersonListsTest, ChildrenOfARelationComeByBirthAsInTheParentsList) {
  const uint32_t day = persontest::Date(10, 6, 1950);
  // The qualifier is kept in the bits from 26 up, so it can be put on the plain date with an OR.
  const auto qualified = [day](int qualifier) { return day | (static_cast<uint32_t>(qualifier) << 26); };
  // Fills the record by hand to give it a birth time, then links the child to both parents in the
  // first relation.
  const auto born = [&](const char16_t* name, uint32_t date, uint32_t time) {
    PERSOON_REC p;
    p.FirstNames = Text(orvfVoornaam, name);
    p.BirthDate = date;
    p.BirthTime = time;
    const uint32_t child = tree->Personen().AddPersoon(p, true);
    ChildOf(child, father, marriage);
    ChildOf(child, mother, marriage);
    return child;
  };
  // The children are added in an order that differs from their births, so a list that simply
  // followed the numbers would fail. Only "Laat" and "A" are equal in date and time, which leaves
  // their numbers to decide.
  const uint32_t after = born(u"Na", qualified(PackedDate::After), 0);
  const uint32_t late = born(u"Laat", day, 900);
  const uint32_t early = born(u"Vroeg", day, 300);
  const uint32_t about = born(u"Rond", qualified(PackedDate::About), 0);
  const uint32_t before = born(u"Voor", qualified(PackedDate::Before), 0);
  const uint32_t month = born(u"Juni", persontest::Date(PackedDate::kDayUnknown, 6, 1950), 0);
  const uint32_t tieA = born(u"A", day, 900);
  const uint32_t unknown = born(u"Onbekend", 0, 0);
  // Makes sure the time is really stored; without it the order by time below would prove nothing.
  ASSERT_EQ(Rec(late).BirthTime, 900u);
  Streams streams(u"");
  Sjab& sjab = streams.sjab;
  sjab.SetTree(tree.get());
  const RELATIE_IDX withAnna = PartnerLink(father, mother);
  USet ofMarriage(true);
  sjab.Relatives().AddChildren(Entry(sjab, father), &withAnna, ofMarriage, -1);
  // "Rond" counts as equal to the exact day, so its time 0 puts it before "Vroeg" with 300. "Na"
  // has time 0 as well but comes last, because the date is compared before the time.
  const Pairs expected{{unknown, 122}, {first, 122}, {adopted, 120}, {month, 122}, {before, 122}, {about, 122},
                       {early, 122}, {late, 122}, {tieA, 122}, {after, 122}};
  EXPECT_EQ(Numbers(ofMarriage), expected);
  USet ofAnna(true);
  // Anna's full list can equal that of the one relation because all her children are from it;
  // Jan's would also hold Rik.
  sjab.Relatives().AddChildren(Entry(sjab, mother), nullptr, ofAnna, -1);
  EXPECT_EQ(Numbers(ofAnna), expected);
}

TEST_F(PersonListsTest, ParentsBySexAndPartnersByForm) {
  Streams streams(u"");
  Sjab& sjab = streams.sjab;
  sjab.SetTree(tree.get());
  const PersoonData kees = Entry(sjab, first);
  USet fathers(true), mothers(true);
  sjab.Relatives().AddFathers(kees, fathers, -1);
  sjab.Relatives().AddMothers(kees, mothers, -1);
  EXPECT_EQ(Numbers(fathers), (Pairs{{father, 122}}));
  EXPECT_EQ(Numbers(mothers), (Pairs{{mother, 122}}));
  USet adoptive(true);
  // Piet's link to his father is an adoption, so a list limited to biological fathers stays empty.
  sjab.Relatives().AddFathers(Entry(sjab, adopted), adoptive, RelatieSoort::Biologisch);
  EXPECT_TRUE(Numbers(adoptive).empty());

  USet partners(true), living(true);
  sjab.Relatives().AddPartners(Entry(sjab, father), partners, -1);
  // For partners the last parameter is a form of relation and not a kind of child; the tag, 123 or
  // 125, follows that form too.
  sjab.Relatives().AddPartners(Entry(sjab, father), living, HuwelijkType::Samenwonen);
  EXPECT_EQ(Numbers(partners), (Pairs{{mother, 123}, {other, 125}}));
  EXPECT_EQ(Numbers(living), (Pairs{{other, 125}}));
}

// A person without photos or other material gives a null pointer, which callers have to test for.
TEST_F(PersonListsTest, FirstMediaOfAPersonWithoutMaterial) {
  Streams streams(u"");
  streams.sjab.SetTree(tree.get());
  MemoList media(tree.get());
  EXPECT_EQ(RelativeLists::FirstPhoto(media, Entry(streams.sjab, father)), nullptr);
  EXPECT_EQ(RelativeLists::FirstMaterialItem(media, Entry(streams.sjab, father)), nullptr);
}

TEST_F(PersonListsTest, RelationWitnessesNeedAPartnerBlock) {
  Streams streams(u"");
  Sjab& sjab = streams.sjab;
  sjab.SetTree(tree.get());
  USet witnesses(true);
  // The empty environment holds no partner block, so there is no relation to take witnesses from;
  // the set stays empty.
  sjab.Relatives().AddRelationWitnesses(Entry(sjab, father), witnesses, RelatieType::GetuigeHuwelijk, -1,
                                        environment{});
  EXPECT_EQ(witnesses.Count(), 0u);
}

// A walk long enough to read ahead gives every element its own partners and children, also when
// its body deletes the set it walks or when it walks the report set.
TEST_F(PersonListsTest, ALongWalkGivesEveryElementItsOwnRelatives) {
  constexpr int kCouples = 100;
  std::vector<std::string> expected;
  for (int i = 0; i < kCouples; ++i) {
    const std::u16string n = UnicodeString::FromUtf8(std::to_string(i)).c_str();
    const uint32_t a = Person((u"A" + n).c_str(), u"Laan", Geslacht::Man);
    const uint32_t b = Person((u"B" + n).c_str(), u"Dijk", Geslacht::Vrouw);
    const uint32_t c = Person((u"C" + n).c_str(), u"Laan", Geslacht::Man);
    const uint32_t relation = Couple(a, b);
    ChildOf(c, a, relation);
    ChildOf(c, b, relation);
    const std::string m = std::to_string(i);
    // Both partners list the same child, each with the other as partner. The two blanks before ">"
    // are the one after the child's name and the one after _CHILEND. C has no partner, so its
    // relation block writes nothing.
    expected.push_back("<A" + m + ": x B" + m + " -C" + m + "  >");
    expected.push_back("<B" + m + ": x A" + m + " -C" + m + "  >");
    expected.push_back("<C" + m + ":>");
  }
  const std::u16string body = u"<_NAMEFIRS:_RELABEGI x _NAMEFIRS _CHILBEGI-_NAMEFIRS _CHILEND _RELAEND>";
  // The same body three times: in a plain walk, in a walk whose first act is to delete its own
  // set, and over the report set, which writes to walk.txt.
  for (const std::u16string& source :
       {u"_SETDEF(all)_SETFILL(all,_FAMIFILE)_SETBEGI(all)" + body + u"_SETEND",
        u"_SETDEF(all)_SETFILL(all,_FAMIFILE)_SETBEGI(all)_SETDEL(all)" + body + u"_SETEND",
        u"_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"walk\")\n_SJABFOR\n_LIST(_FAMIFILE)\n_LISTEND\n_PERSBEGI\n" + body + u"_PERSEND\n_SJABEFOR\n"}) {
    Streams streams(source);
    streams.sjab.SetTree(tree.get());
    PersoonData start = Entry(streams.sjab, father);
    streams.sjab.Run(streams.in, &start);
    // The report set's walk writes into its file.
    const std::string file = Sjab::ReportOutputRoot().ToUtf8() + "walk.txt";
    // The walks over a named set write to the log and the last one to the file; joined, one search
    // serves all three.
    const std::string log = streams.log.ToUtf8() + (std::filesystem::exists(file) ? testsupport::ReadBytes(file) : "");
    // Looks only for the presence of each piece: the order is not checked, and the persons of the
    // fixture are in the output too.
    for (const std::string& each : expected) EXPECT_NE(log.find(each), std::string::npos) << each;
  }
}

// A kind outside the table gives 0, past its end (5) as well as below it (-1). For witnesses the
// second argument can change the tag within one type: type 13 gives 29 with 0 and 487 with 7.
TEST(KindTags, TablesOfStoredKinds) {
  EXPECT_EQ(ChildTypeTag(0), 122u);
  EXPECT_EQ(ChildTypeTag(4), 418u);
  EXPECT_EQ(ChildTypeTag(5), 0u);
  EXPECT_EQ(RelationTypeTag(4), 128u);
  EXPECT_EQ(RelationTypeTag(5), 127u);
  EXPECT_EQ(RelationTypeTag(-1), 0u);
  EXPECT_EQ(WeddingKindTag(2), 130u);
  EXPECT_EQ(WitnessKindTag(13, 0), 29u);
  EXPECT_EQ(WitnessKindTag(13, 7), 487u);
  EXPECT_EQ(WitnessKindTag(14, 3), 31u);
  EXPECT_EQ(WitnessKindTag(17, 0), 27u);
  EXPECT_EQ(WitnessKindTag(18, 1), 33u);
  EXPECT_EQ(WitnessKindTag(12, 0), 0u);
}

TEST(SetOfType, AnEmptySetOfAnotherTypeIsMadeAnew) {
  Streams streams(u"");
  SetSymbol sets;
  environment env;
  env.sets = &sets;
  ASSERT_TRUE(sets.AddUSet(u"a", true));
  ASSERT_TRUE(sets.AddUSet(u"b", false));
  PersoonData someone;
  someone.Persoon.Number = 7;
  // The cast holds because AddUSet made "b" a USet. The one element is what keeps this set from
  // being replaced.
  static_cast<USet*>(sets.GetSet(u"b"))->Add(someone);
  BSet* made = streams.sjab.SetOfType(env, u"a", BSet::TypeSSet);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetType(), static_cast<uint32_t>(BSet::TypeSSet));
  EXPECT_TRUE(made->InsertionMode());
  // Null in two cases: "b" has another type and is not empty, so its contents are kept, and "c"
  // was never defined.
  EXPECT_EQ(streams.sjab.SetOfType(env, u"b", BSet::TypeSSet), nullptr);
  EXPECT_EQ(streams.sjab.SetOfType(env, u"c", BSet::TypeUSet), nullptr);
}

// The body's count of passes and what it saw, through the variables.
struct Iterated {
  int passes;
  std::string written;
};

// Runs a body over a set of numbered persons without any set tag around it: the stream holds the
// body alone, and IterateSet reads from its start up to the closing _END.
Iterated IterateOver(int elements, const std::u16string& body, int index = Sjab::kAllElements) {
  Streams streams(body);
  Sjab& sjab = streams.sjab;
  // The variable has to exist before the body adds to it; afterwards it holds the number of
  // passes.
  sjab.Variables()[u"n"] = 0;
  USet set(true);
  for (int i = 1; i <= elements; ++i) {
    PersoonData entry;
    entry.Persoon.Number = static_cast<uint32_t>(i);
    set.Add(entry);
  }
  UnicodeString written;
  extendedFile out(&written, FileMode::InMemory);
  out.Open("wb");
  environment env;
  sjab.IterateSet(streams.in, out, env, set, nullptr, true, false, index);
  return {sjab.Variables()[u"n"], written.ToUtf8()};
}

TEST(IterateSet, EachPassReadsTheBodyFromTheSamePlace) {
  EXPECT_EQ(IterateOver(3, u"_VARADD(n,1)x;_END rest").passes, 3);
  // " rest" is not in the output, because the iteration ends at _END and leaves what follows to
  // its caller.
  EXPECT_EQ(IterateOver(3, u"_VARADD(n,1)x;_END rest").written, "x;x;x;");
  // An empty set reads the body once without running it.
  const Iterated none = IterateOver(0, u"_VARADD(n,1)x;_END rest");
  EXPECT_EQ(none.passes, 0);
  EXPECT_EQ(none.written, "");
  // _BRK in the second pass ends the block after it.
  EXPECT_EQ(IterateOver(5, u"_VARADD(n,1)[?_VAROUT(n)=2?]?_BEGI _BRK _END _END").passes, 2);
  // One indexed pass.
  EXPECT_EQ(IterateOver(5, u"_VARADD(n,1)_END", 4).passes, 1);
}

}  // namespace
