/*
 * Checks index entries and link records in two ways: as raw bytes against a written-out layout,
 * and through the functions that order, mirror, reverse, copy and label them. In the layout tests
 * a record goes through Of and is compared with Layout, which takes a size and a list of offset,
 * width and value; bytes that are not listed are expected to be zero. The ordering tests expect
 * exactly -1, 0 or 1, not just a sign. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "recordfiles/JoinFile.h"
#include "recordfiles/RecordsIndex.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::Layout;
using recordbytes::Of;

namespace {

// Neighbouring fields get different values, so two fields that change places show up as a byte
// difference. The size given to Layout counts too: a field added or widened breaks the test even
// when the other offsets stay put.
TEST(RecordsIndexTest, EntriesLieAtTheirFileOffsets) {
  RELATIE_IDX r;
  r.Persoon = 1;
  r.Verwant = 2;
  r.HuwelijkId = 3;
  // Minus two is stored as the 16-bit value 0xFFFE at offset 12. Bytes 14 and 15 are not listed
  // and so must stay zero, which shows that the sign does not spill into the padding before offset
  // 16.
  r.Type = -2;
  r.Betrouwbaarheid = Betrouwbaarheid::Twijfelachtig;
  r.Soort = -1;
  r.Volgorde = 7;
  r.Reserve = 8;
  EXPECT_EQ(
      Of(r),
      Layout(
          32,
          {{0, 4, 1}, {4, 4, 2}, {8, 4, 3}, {12, 2, 0xFFFE}, {16, 4, 2}, {20, 4, 0xFFFFFFFF}, {24, 4, 7}, {28, 4, 8}}));

  EXPECT_EQ(Of(GEBOORTE_IDX{5, 6}), Layout(8, {{0, 4, 5}, {4, 4, 6}}));
  EXPECT_EQ(Of(OVERLIJDEN_IDX{5, 6}), Layout(8, {{0, 4, 5}, {4, 4, 6}}));
  EXPECT_EQ(Of(GROEP_IDX{5, 6}), Layout(8, {{0, 4, 5}, {4, 4, 6}}));
  EXPECT_EQ(Of(CONDITIE_IDX{5, 6}), Layout(8, {{0, 4, 5}, {4, 4, 6}}));

  // The constructor argument 9 must land at offset 12, behind the two partners and the record
  // number, and not at the front. Bytes 16 to 19 belong to the 20-byte entry and stay zero.
  HUWELIJK_IDX h(9);
  h.Partner1 = 1;
  h.Partner2 = 2;
  h.RecordNr = 3;
  EXPECT_EQ(Of(h), Layout(20, {{0, 4, 1}, {4, 4, 2}, {8, 4, 3}, {12, 4, 9}}));

  EXPECT_EQ(Of(MyHeritageMatchIndex{4, -3, 2}), Layout(12, {{0, 4, 4}, {4, 4, 0xFFFFFFFD}, {8, 4, 2}}));
  EXPECT_EQ(Of(MyHeritageValueAddIndex{4, 1, 2, 3}), Layout(16, {{0, 4, 4}, {4, 4, 1}, {8, 4, 2}, {12, 4, 3}}));

  ARCHIVE_KOPPELING a{.Id1 = 1, .ObjectSoort1 = ObjectSoort::Persoon, .Id2 = 2, .ObjectSoort2 = ObjectSoort::Materiaal};
  a.Volgorde = 4;
  a.OmschrijvingId = 5;
  // The flag is bit 0 of byte 24. The three bytes behind it must stay zero to fill the entry up to
  // 28 bytes.
  a.SetVlag(true);
  EXPECT_EQ(Of(a), Layout(28, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 5}, {16, 4, 4}, {20, 4, 5}, {24, 1, 1}}));

  // Extra is set to zero by hand because a new entry holds 0xFFFFFFFF there. With the zero, the
  // last word drops out of the expected list.
  EXPECT_EQ(Of(BRON_KOPPELING{.Id1 = 1, .ObjectSoort1 = 1, .Id2 = 2, .ObjectSoort2 = ObjectSoort::Bron, .Extra = 0}),
            Layout(20, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 3}}));
  EXPECT_EQ(Of(FEIT_KOPPELING{1, 1, 2, ObjectSoort::Feit}), Layout(16, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 4}}));
  EXPECT_EQ(Of(GROEP_KOPPELING{1, 1, 2, ObjectSoort::Groep}),
            Layout(16, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 6}}));
}

// Whole records are compared, so padding has to be zeroed as well as the named fields. Two types
// do not start out all zero: the third word of the value-add index and the last word of
// BRON_KOPPELING start at 0xFFFFFFFF.
TEST(RecordsIndexTest, NewEntriesHoldTheirDefaults) {
  EXPECT_EQ(Of(RELATIE_IDX()), Layout(32, {}));  // bytes 14 and 15 included
  EXPECT_EQ(Of(RELATIE_IDX(42)), Layout(32, {{0, 4, 42}}));
  EXPECT_EQ(Of(HUWELIJK_IDX()), Layout(20, {}));
  EXPECT_EQ(Of(HUWELIJK_IDX(42)), Layout(20, {{12, 4, 42}}));
  EXPECT_EQ(Of(GEBOORTE_IDX()), Layout(8, {}));
  EXPECT_EQ(Of(MyHeritageMatchIndex()), Layout(12, {}));
  EXPECT_EQ(Of(MyHeritageValueAddIndex()), Layout(16, {{8, 4, 0xFFFFFFFF}}));
  EXPECT_EQ(Of(FEIT_KOPPELING()), Layout(16, {}));
  EXPECT_EQ(Of(GROEP_KOPPELING()), Layout(16, {}));
  EXPECT_EQ(Of(ARCHIVE_KOPPELING()), Layout(28, {}));
  EXPECT_EQ(Of(BRON_KOPPELING()), Layout(20, {{16, 4, 0xFFFFFFFF}}));
}

// Types 7 to 12 pair with 13 to 18 at a distance of six, so 7 gives 13 and 13 gives 7, while 2 and
// 3 swap. The other values listed, among them -1, 19 and 32767, come back unchanged. Mirroring
// twice therefore returns the type it started from.
TEST(RecordsIndexTest, MirrorTypesPairUp) {
  const std::pair<int16_t, int16_t> cases[] = {
      {0, 0},   {1, 1},   {2, 3},  {3, 2},  {4, 4},  {5, 5},   {6, 6},   {7, 13},  {8, 14},  {9, 15},  {10, 16},
      {11, 17}, {12, 18}, {13, 7}, {14, 8}, {15, 9}, {16, 10}, {17, 11}, {18, 12}, {19, 19}, {-1, -1}, {32767, 32767},
  };
  for (const auto& [type, mirror] : cases) EXPECT_EQ(MirrorRelatieType(type), mirror) << type;
}

TEST(RecordsIndexTest, MirrorOfALinkSwapsThePersonsAndKeepsTheRest) {
  RELATIE_IDX link;
  link.Persoon = 10;
  link.Verwant = 20;
  link.HuwelijkId = 30;
  link.Type = RelatieType::GetuigeGeboorte;
  link.Betrouwbaarheid = 2;
  link.Soort = RelatieSoort::DoopOfBegrafenis;
  link.Volgorde = 5;
  link.Reserve = 6;
  const RELATIE_IDX original = link;

  SpiegelRelatieKoppeling(link);
  EXPECT_EQ(link.Persoon, 20u);
  EXPECT_EQ(link.Verwant, 10u);
  EXPECT_EQ(link.Type, RelatieType::AlsGetuigeGeboorte);
  EXPECT_EQ(link.HuwelijkId, 30u);
  EXPECT_EQ(link.Betrouwbaarheid, 2u);
  EXPECT_EQ(link.Soort, RelatieSoort::DoopOfBegrafenis);
  EXPECT_EQ(link.Volgorde, 5u);
  EXPECT_EQ(link.Reserve, 6u);
  // The mirrored entry has a different sort key, here person 20 against 10. A list sorted by
  // CompareRelatieKoppeling is therefore no longer in order once an entry in it is mirrored in
  // place.
  EXPECT_NE(CompareRelatieKoppeling(link, original), 0);

  // A second mirroring must restore every byte, padding included, so the bytes are compared and
  // not just the fields.
  SpiegelRelatieKoppeling(link);
  EXPECT_EQ(Of(link), Of(original));
}

// Sets the five key fields and leaves the others at their defaults. The parameters stand in the
// order in which CompareRelatieKoppeling weighs them, so a case can be read from left to right up
// to the first difference.
RELATIE_IDX Link(uint32_t persoon, uint32_t verwant, int16_t type, int32_t soort, uint32_t huwelijk) {
  RELATIE_IDX r(persoon);
  r.Verwant = verwant;
  r.Type = type;
  r.Soort = soort;
  r.HuwelijkId = huwelijk;
  return r;
}

// In several cases the later keys point the other way, so a comparison that took the keys in a
// different order would give the wrong sign. For example, (1, 2, 9, 9, 9) sorts before (1, 3, 0,
// 0, 0) because the second key decides before the three larger values are looked at.
TEST(RecordsIndexTest, RelationOrderTakesItsFiveKeysInTurn) {
  struct Case {
    RELATIE_IDX a;
    RELATIE_IDX b;
    int16_t expected;
  };
  RELATIE_IDX reliable = Link(1, 2, 3, 0, 4);
  RELATIE_IDX doubtful = reliable;
  doubtful.Betrouwbaarheid = 3;
  doubtful.Volgorde = 99;
  doubtful.Reserve = 7;
  doubtful.Padding14[0] = 0xFF;
  const Case cases[] = {
      {reliable, doubtful, 0},  // reliability, order, reserve and padding take no part
      {Link(1, 9, 9, 9, 9), Link(2, 0, 0, 0, 0), -1},
      {Link(0x80000000, 0, 0, 0, 0), Link(0x7FFFFFFF, 0, 0, 0, 0), 1},  // unsigned
      {Link(1, 2, 9, 9, 9), Link(1, 3, 0, 0, 0), -1},
      {Link(1, 2, -1, 9, 9), Link(1, 2, 0, 0, 0), -1},  // signed 16-bit type
      {Link(1, 2, 3, -1, 9), Link(1, 2, 3, 0, 0), -1},  // signed qualifier
      {Link(1, 2, 3, 0, 0x80000000), Link(1, 2, 3, 0, 1), 1},
      {Link(1, 2, 3, 0, 5), Link(1, 2, 3, 1, 5), -1},  // biological and adoptive links differ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareRelatieKoppeling(c.a, c.b), c.expected);
    // Swapping the arguments must negate the result, and equal entries must give zero both ways.
    // Sorting and binary search depend on this symmetry.
    EXPECT_EQ(CompareRelatieKoppeling(c.b, c.a), -c.expected);
  }
  // This comparison stops after the person number, so an entry built from a number alone matches
  // any link of that person. It agrees with the full order, where the person is the first key, so
  // the links of one person lie together in a sorted list.
  EXPECT_EQ(CompareRelatiePersoon(RELATIE_IDX(1), Link(1, 9, 9, 9, 9)), 0);
  EXPECT_EQ(CompareRelatiePersoon(RELATIE_IDX(0x80000000), Link(1, 0, 0, 0, 0)), 1);
}

TEST(RecordsIndexTest, KeyIndexesCompareTheirKeyWordsOnly) {
  EXPECT_EQ(CompareGeboorteIdx({5, 1}, {5, 2}), 0);
  // Keys compare as unsigned numbers. Read as signed, 0x80000000 would be negative and would sort
  // before 1.
  EXPECT_EQ(CompareOverlijdenIdx({0x80000000, 0}, {1, 0}), 1);
  EXPECT_EQ(CompareGroepIdx({2, 9}, {3, 0}), -1);
  EXPECT_EQ(CompareConditieIdx({3, 1}, {3, 8}), 0);
  HUWELIJK_IDX a(7);
  a.Partner1 = 99;
  EXPECT_EQ(CompareHuwelijkIdx(a, HUWELIJK_IDX(7)), 0);
  EXPECT_EQ(CompareHuwelijkIdx(HUWELIJK_IDX(0x80000000), HUWELIJK_IDX(7)), 1);

  // The third word takes no part here. The second is signed, so -1 comes before 0, and the first
  // is unsigned and decides before the second.
  EXPECT_EQ(CompareMatchIdx({1, 2, 5}, {1, 2, 6}), 0);
  EXPECT_EQ(CompareMatchIdx({1, -1, 0}, {1, 0, 0}), -1);
  EXPECT_EQ(CompareMatchIdx({0x80000000, -1, 0}, {1, 5, 0}), 1);

  EXPECT_EQ(CompareValueAddIdx({1, 1, -1, 0}, {1, 1, 1, 0}), -1);
  EXPECT_EQ(CompareValueAddIdx({1, 1, 2, 0}, {1, 1, 2, 9}), 0);
  EXPECT_EQ(CompareValueAddIdx({1, 2, 0, 0}, {1, 1, 9, 0}), 1);
  // The match comparison uses the first two words and leaves out the third, where
  // CompareValueAddIdx goes on to it. Entries that differ only from the third word on count as one
  // group.
  EXPECT_EQ(CompareValueAddMatch({1, 1, -1, 0}, {1, 1, 2, 0}), 0);
  EXPECT_EQ(CompareValueAddMatch({1, -1, 2, 0}, {1, 1, 2, 0}), -1);
}

TEST(RecordsIndexTest, LinksCompareAndReverseByTheirKey) {
  EXPECT_EQ(CompareLinkKey(FEIT_KOPPELING{1, 1, 2, 4}, FEIT_KOPPELING{1, 1, 2, 4}), 0);
  EXPECT_EQ(CompareLinkKey(FEIT_KOPPELING{0x80000000, 1, 2, 4}, FEIT_KOPPELING{1, 1, 2, 4}), 1);
  // The kind on the first side is signed and decides before the second side: -1 against 1 gives -1
  // although 9 and 9 are larger than 0 and 0.
  EXPECT_EQ(CompareLinkKey(GROEP_KOPPELING{1, -1, 9, 9}, GROEP_KOPPELING{1, 1, 0, 0}), -1);
  EXPECT_EQ(CompareLinkKey(GROEP_KOPPELING{1, 1, 2, -1}, GROEP_KOPPELING{1, 1, 2, 6}), -1);
  // The second-side comparison looks at Id2 and ObjectSoort2 alone, so the different first numbers
  // 9 and 1 do not matter.
  EXPECT_EQ(CompareLinkSecondSide(GROEP_KOPPELING{9, 1, 5, 6}, GROEP_KOPPELING{1, 1, 5, 6}), 0);
  EXPECT_EQ(CompareLinkSecondSide(GROEP_KOPPELING{1, 1, 5, 1}, GROEP_KOPPELING{1, 1, 5, 6}), -1);

  ARCHIVE_KOPPELING link{.Id1 = 1, .ObjectSoort1 = 1, .Id2 = 2, .ObjectSoort2 = 5, .Volgorde = 3, .OmschrijvingId = 4};
  // Bits 0 and 7 are both set to show that reversing keeps the whole flag byte, not just the bit
  // that SetVlag handles.
  link.Flags = 0x81;
  JoinFile<ARCHIVE_KOPPELING>::Reverse(link);
  EXPECT_EQ(Of(link), Layout(28, {{0, 4, 2}, {4, 4, 5}, {8, 4, 1}, {12, 4, 1}, {16, 4, 3}, {20, 4, 4}, {24, 1, 0x81}}));

  // Extra is left out and takes its default of 0xFFFFFFFF. Reversing swaps the two number and kind
  // pairs and leaves that word alone.
  BRON_KOPPELING source{.Id1 = 1, .ObjectSoort1 = 1, .Id2 = 2, .ObjectSoort2 = 3};
  JoinFile<BRON_KOPPELING>::Reverse(source);
  EXPECT_EQ(Of(source), Layout(20, {{0, 4, 2}, {4, 4, 3}, {8, 4, 1}, {12, 4, 1}, {16, 4, 0xFFFFFFFF}}));
}

TEST(RecordsIndexTest, GroupLinksAreEqualOnlyWhenAllFourKeyWordsAre) {
  const GROEP_KOPPELING link{7, 1, 3, 6};
  EXPECT_TRUE(link == (GROEP_KOPPELING{7, 1, 3, 6}));
  EXPECT_FALSE(link == (GROEP_KOPPELING{8, 1, 3, 6}));
  EXPECT_FALSE(link == (GROEP_KOPPELING{7, 2, 3, 6}));
  EXPECT_FALSE(link == (GROEP_KOPPELING{7, 1, 4, 6}));
  EXPECT_FALSE(link == (GROEP_KOPPELING{7, 1, 3, 5}));
  // Reversing gives {3, 6, 7, 1}, which ties the same two objects together but is not equal.
  // Equality follows the stored direction.
  GROEP_KOPPELING mirror = link;
  JoinFile<GROEP_KOPPELING>::Reverse(mirror);
  EXPECT_FALSE(link == mirror);
}

TEST(RecordsIndexTest, MaterialLinkFieldCopyKeepsTheTargetsOtherFlagBits) {
  ARCHIVE_KOPPELING source{
      .Id1 = 1, .ObjectSoort1 = 1, .Id2 = 2, .ObjectSoort2 = 5, .Volgorde = 3, .OmschrijvingId = 4};
  // Bits 0 and 1 are set in the source, yet the target ends with 0x01: the copy carries over bit 0
  // and leaves the other flag bits to the target. The padding value 0x77 does not cross over
  // either.
  source.Flags = 0x03;
  source.Padding25[0] = 0x77;
  ARCHIVE_KOPPELING target;
  target.CopyFields(source);
  EXPECT_EQ(Of(target), Layout(28, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 5}, {16, 4, 3}, {20, 4, 4}, {24, 1, 1}}));

  source.Flags = 0x00;
  // With seven other bits set in the target, copying a clear flag keeps 0xFE, and copying a set
  // flag gives 0xFF.
  target.Flags = 0xFE;
  target.CopyFields(source);
  EXPECT_EQ(target.Flags, 0xFE);
  source.SetVlag(true);
  target.CopyFields(source);
  EXPECT_EQ(target.Flags, 0xFF);
}

TEST(RecordsIndexTest, ListingShowsLabelsAndQualifierTexts) {
  // Labels are padded with spaces to 20 characters so that they line up in a column. Types outside
  // 0 to 18 give an empty string instead of 20 spaces.
  for (int16_t type = 0; type <= 18; ++type) EXPECT_EQ(RelatieTypeLabel(type).Length(), 20) << type;
  EXPECT_EQ(RelatieTypeLabel(0), u"<GEEN>              ");
  EXPECT_EQ(RelatieTypeLabel(RelatieType::GetuigeOverlijden), u"GETUIGE OVRLIJDEN   ");
  EXPECT_EQ(RelatieTypeLabel(RelatieType::AlsGetuigeBegrafenis), u"ALS GETUIGE BGR     ");
  EXPECT_TRUE(RelatieTypeLabel(19).IsEmpty());
  EXPECT_TRUE(RelatieTypeLabel(-1).IsEmpty());

  struct Case {
    int16_t type;
    int32_t soort;
    const char16_t* text;
  };
  // The type and the qualifier together choose the text, which brings its own leading comma and
  // space. A pair without a text gives an empty string, as for a child with qualifier 5.
  const Case cases[] = {
      {RelatieType::Partner, 1, u", GEREGISTREERD"},
      {RelatieType::Partner, 4, u", GEEN"},
      {RelatieType::Ouder, RelatieSoort::Adoptie, u", ADOPTIE"},
      {RelatieType::Kind, RelatieSoort::Wettig, u", WETTIG"},
      {RelatieType::AlsGetuigeHuwelijk, RelatieSoort::Kerkelijk, u", KERKELIJK"},
      {RelatieType::GetuigeHuwelijk, RelatieSoort::Ondertrouw, u""},
      {RelatieType::GetuigeGeboorte, RelatieSoort::DoopOfBegrafenis, u""},
      {RelatieType::Kind, 5, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(RelatieSoortTekst(c.type, c.soort), c.text) << c.type << "/" << c.soort;
}

}  // namespace
