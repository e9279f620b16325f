/*
 * Checks the person, birth, death and relation records, and the cached person that adds kinship
 * and texts to the stored person. Stored parts are compared as bytes through Of and Layout, so
 * reserved bytes count there, while the equality tests name the bits that the operators leave out.
 * The later tests follow values derived from the fields: state words, sort dates, the last change
 * and the reference class. The tests on cached persons check that copies, moves and assignments
 * carry the extra data along without tying the records together.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "recordfiles/RecordsPerson.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::Bits;
using recordbytes::ExpectEqualityIgnoresExactly;
using recordbytes::Layout;
using recordbytes::Of;
using recordbytes::WholeBytes;

namespace {

// Fields get different values, so that a swap shows as a byte difference. The single-byte fields
// are followed by reserved bytes, which are left out of the list and so must stay zero.
TEST(RecordsPersonTest, PersoonFieldsLieAtTheirFileOffsets) {
  PERSOON p(0x01020304);
  p.CreatedDate = 0x11;
  p.CreatedTime = 0x12;
  p.ChangedDate = 0x13;
  p.ChangedTime = 0x14;
  p.Origin = 2;
  p.BurialKind = 4;
  p.BirthDate = 0x15;
  p.DeathDate = 0x16;
  p.Sex = 1;
  p.SetFlag(PersoonFlag::Italic, true);
  p.SetFlag(PersoonFlag::Deceased, true);
  p.SetFlag(PersoonFlag::PublishPermitted, true);
  p.SetFlag(PersoonFlag::OnlineMatching, true);
  // The field takes the upper four bits of byte 36. Together with OnlineMatching in bit 1, the
  // value 0xA gives 0xA2.
  p.SetFlagsDField(0xA);
  p.RecordNr = 0x17;
  p.OnlineResultMark = 0x18;
  p.Colour = 0xFF000008;
  p.BaptismDate = 0x19;
  p.BurialDate = 0x1A;
  p.HiddenBirthSortDate = 0x1B;
  p.HiddenDeathSortDate = 0x1C;
  p.OnlineValue = 0x1D;
  p.BirthTime = 0x1E;
  p.Code = 0x21;
  // All bits set must come back unchanged as four bytes of 0xFF at offset 80, without touching the
  // words on either side.
  p.Surname = 0xFFFFFFFF;
  p.NamePrefix = 0x23;
  p.FirstNames = 0x24;
  p.CallName = 0x25;
  p.Word96 = 0x26;
  p.BirthPlace = 0x27;
  p.BaptismPlace = 0x28;
  p.DeathPlace = 0x29;
  p.BurialPlace = 0x2A;
  p.ResearchCategory1 = 0x2B;
  p.ResearchCategory2 = 0x2C;
  p.ResearchCategory3 = 0x2D;
  p.Note = 0x2E;
  p.BirthNote = 0x2F;
  p.DeathNote = 0x30;
  p.PermissionNote = 0x31;

  EXPECT_EQ(Of(p),
            Layout(144, {{0, 4, 0x01020304}, {4, 4, 0x11},        {8, 4, 0x12},   {12, 4, 0x13},  {16, 4, 0x14},
                         {20, 1, 2},         {21, 1, 4},          {24, 4, 0x15},  {28, 4, 0x16},  {32, 1, 1},
                         {33, 1, 0x02},      {34, 1, 0x08},       {35, 1, 0x80},  {36, 1, 0xA2},  {40, 4, 0x17},
                         {44, 4, 0x18},      {48, 4, 0xFF000008}, {52, 4, 0x19},  {56, 4, 0x1A},  {60, 4, 0x1B},
                         {64, 4, 0x1C},      {68, 1, 0x1D},       {72, 4, 0x1E},  {76, 4, 0x21},  {80, 4, 0xFFFFFFFF},
                         {84, 4, 0x23},      {88, 4, 0x24},       {92, 4, 0x25},  {96, 4, 0x26},  {100, 4, 0x27},
                         {104, 4, 0x28},     {108, 4, 0x29},      {112, 4, 0x2A}, {116, 4, 0x2B}, {120, 4, 0x2C},
                         {124, 4, 0x2D},     {128, 4, 0x2E},      {132, 4, 0x2F}, {136, 4, 0x30}, {140, 4, 0x31}}));
}

TEST(RecordsPersonTest, NewRecordsHoldTheirDefaults) {
  // A new person is not all zero behind its number: the burial kind starts at 1 and the sex at 2.
  // The state word test shows that burial kind 1 reads as buried once there is a burial date.
  EXPECT_EQ(Of(PERSOON(7)), Layout(144, {{0, 4, 7}, {21, 1, 1}, {32, 1, 2}}));
  EXPECT_EQ(Of(GEBOORTE(7)), Layout(40, {{0, 4, 7}}));
  EXPECT_EQ(Of(OVERLIJDEN(7)), Layout(40, {{0, 4, 7}, {16, 1, 1}}));
  // The constructor argument is the relation number at offset 8. The two partners in front of it
  // stay zero.
  EXPECT_EQ(Of(HUWELIJK(9)), Layout(72, {{8, 4, 9}}));
}

TEST(RecordsPersonTest, BirthDeathAndRelationFieldsLieAtTheirFileOffsets) {
  GEBOORTE g(1);
  g.RegistrationDate = 2;
  g.BaptismDate = 3;
  g.Weight = 3400;
  g.Length = 51;
  g.BirthTime = 6;
  g.BaptismPlace = 7;
  g.RegistrationSource = 8;
  g.BirthSource = 9;
  g.BaptismSource = 10;
  EXPECT_EQ(Of(g), Layout(40, {{0, 4, 1},
                               {4, 4, 2},
                               {8, 4, 3},
                               {12, 4, 3400},
                               {16, 4, 51},
                               {20, 4, 6},
                               {24, 4, 7},
                               {28, 4, 8},
                               {32, 4, 9},
                               {36, 4, 10}}));

  OVERLIJDEN o(1);
  o.DeathTime = 2;
  o.BurialDate = 3;
  o.RegistrationDate = 4;
  // Cremation is stored as 0 while a new death record holds 1, so the zero at offset 16 shows that
  // the assignment reached the byte.
  o.BurialKind = BegrafenisSoort::Crematie;
  o.CauseOfDeath = 6;
  o.DeathSource = 7;
  o.BurialPlace = 8;
  o.BurialSource = 9;
  o.RegistrationSource = 10;
  EXPECT_EQ(Of(o), Layout(40, {{0, 4, 1},
                               {4, 4, 2},
                               {8, 4, 3},
                               {12, 4, 4},
                               {16, 1, 0},
                               {20, 4, 6},
                               {24, 4, 7},
                               {28, 4, 8},
                               {32, 4, 9},
                               {36, 4, 10}}));

  HUWELIJK h(0x33);
  h.Partner1 = 1;
  h.Partner2 = 2;
  h.RelationType = HuwelijkType::Samenwonen;
  // The divorce kind fills bits 0 and 1 of the word at offset 14 and the childless mark is bit 2.
  // Kind 2 plus the mark's 4 gives 0x0006.
  h.SetDivorceKind(ScheidingSoort::Geregistreerd);
  h.SetChildless(true);
  const uint32_t words[] = {16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68};
  // This list and the offsets above must keep the same order and length, as the loop uses one
  // index for both.
  uint32_t* fields[] = {&h.BannsDate,    &h.BannsPlace,    &h.BannsSource,   &h.StartDate,    &h.StartPlace,
                        &h.StartSource,  &h.ChurchDate,    &h.ChurchPlace,   &h.ChurchSource, &h.DivorceDate,
                        &h.DivorcePlace, &h.DivorceReason, &h.DivorceSource, &h.Note};
  recordbytes::Bytes expected = Layout(72, {{0, 4, 1}, {4, 4, 2}, {8, 4, 0x33}, {12, 2, 2}, {14, 2, 0x0006}});
  // A field receives 0x100 plus its own offset, so a misplaced one can be recognised by its value.
  // At offset 16 that is 0x110, stored low byte first as 0x10 and 0x01.
  for (size_t i = 0; i < std::size(words); ++i) {
    *fields[i] = 0x100 + words[i];
    expected[words[i]] = static_cast<uint8_t>(words[i]);
    expected[words[i] + 1] = 1;
  }
  EXPECT_EQ(Of(h), expected);
}

// The byte and bit are written out per flag instead of being worked out from the enum, so
// renumbering a flag fails here. These positions are part of the stored record: moving one would
// change the meaning of bits that are already saved.
TEST(RecordsPersonTest, EachFlagOwnsOneBit) {
  struct Case {
    PersoonFlag flag;
    size_t byte;
    unsigned bit;
  };
  const Case cases[] = {
      {PersoonFlag::Bold, 33, 0},
      {PersoonFlag::Italic, 33, 1},
      {PersoonFlag::Underline, 33, 2},
      {PersoonFlag::Reserved33_3, 33, 3},
      {PersoonFlag::ResearchBirth, 33, 4},
      {PersoonFlag::ResearchRelations, 33, 5},
      {PersoonFlag::ResearchChildren, 33, 6},
      {PersoonFlag::ResearchDeath, 33, 7},
      {PersoonFlag::Research1, 34, 0},
      {PersoonFlag::Research2, 34, 1},
      {PersoonFlag::Research3, 34, 2},
      {PersoonFlag::Deceased, 34, 3},
      {PersoonFlag::NotPublished, 34, 4},
      {PersoonFlag::NoteHidden, 34, 5},
      {PersoonFlag::Stillborn, 34, 6},
      {PersoonFlag::Childless, 34, 7},
      {PersoonFlag::WithoutRelation, 35, 0},
      {PersoonFlag::PartnersOrdered, 35, 1},
      {PersoonFlag::ChildrenOrdered, 35, 2},
      {PersoonFlag::Flag35_3, 35, 3},
      {PersoonFlag::Flag35_4, 35, 4},
      {PersoonFlag::ExcludedFromChecks, 35, 5},
      {PersoonFlag::Flag35_6, 35, 6},
      {PersoonFlag::PublishPermitted, 35, 7},
      {PersoonFlag::OwnColour, 36, 0},
      {PersoonFlag::OnlineMatching, 36, 1},
      {PersoonFlag::OnlineRequestFailed, 36, 2},
      {PersoonFlag::OnlineFlag3, 36, 3},
  };
  for (const Case& c : cases) {
    PERSOON p;
    p.SetFlag(c.flag, true);
    EXPECT_TRUE(p.GetFlag(c.flag));
    // Starts from a new record because its burial kind and sex are not zero. The flag bytes
    // themselves do start at zero, so the expected byte can be assigned instead of combined.
    recordbytes::Bytes expected = Of(PERSOON());
    expected[c.byte] = static_cast<uint8_t>(1u << c.bit);
    EXPECT_EQ(Of(p), expected) << "byte " << c.byte << " bit " << c.bit;

    // Clearing touches only that bit.
    PERSOON full;
    // Setting the four bytes directly also fills the four-bit field above the flags in byte 36, so
    // clearing a flag there must leave that field alone as well.
    full.FlagsA = full.FlagsB = full.FlagsC = full.FlagsD = 0xFF;
    full.SetFlag(c.flag, false);
    EXPECT_FALSE(full.GetFlag(c.flag));
    EXPECT_EQ(Of(full)[c.byte], static_cast<uint8_t>(~(1u << c.bit)));
  }
}

// The cut value 0xF goes into the upper half and gives 0xFF. Writing 5 afterwards must replace
// those four bits, not add to them: the result is 0x5F, with the lower flags unchanged.
TEST(RecordsPersonTest, FourBitFieldOfByte36KeepsTheFlagsBelowIt) {
  PERSOON p;
  p.FlagsD = 0x0F;
  p.SetFlagsDField(0x1F);  // cut to four bits
  EXPECT_EQ(p.FlagsD, 0xFF);
  EXPECT_EQ(p.GetFlagsDField(), 0xFu);
  p.SetFlagsDField(5);
  EXPECT_EQ(p.FlagsD, 0x5F);
}

TEST(RecordsPersonTest, EqualityLeavesOutExactlyTheReservedParts) {
  PERSOON person(5);
  // Bytes 22, 23, 37 to 39 and 69 to 71 do not count, nor does bit 3 of byte 33, which is the flag
  // Reserved33_3. A difference anywhere else must make two persons unequal, so a new stored field
  // also has to be added to the equality.
  ExpectEqualityIgnoresExactly(person, {WholeBytes(22, 2), WholeBytes(37, 3), WholeBytes(69, 3), Bits(33, 0x08)});
  ExpectEqualityIgnoresExactly(GEBOORTE(5), {});
  ExpectEqualityIgnoresExactly(OVERLIJDEN(5), {WholeBytes(17, 3)});
  // In the flag word of a relation, bits 0 to 2 count. The upper five bits of byte 14 and all of
  // byte 15 are left out.
  ExpectEqualityIgnoresExactly(HUWELIJK(5), {WholeBytes(15, 1), Bits(14, 0xF8)});
}

TEST(RecordsPersonTest, RelationFlagsKeepTheReservedBits) {
  HUWELIJK h;
  // The reserved bits start out set, so a setter that rebuilt the whole word would lose them.
  // Divorce kind 1 and the childless bit 4 turn 0xFFF8 into 0xFFFD.
  h.Flags = 0xFFF8;
  h.SetDivorceKind(ScheidingSoort::Uitgesproken);
  h.SetChildless(true);
  EXPECT_EQ(h.Flags, 0xFFFD);
  EXPECT_EQ(h.GetDivorceKind(), ScheidingSoort::Uitgesproken);
  h.SetDivorceKind(7);  // cut to two bits
  EXPECT_EQ(h.GetDivorceKind(), 3u);
  // Kind 3 stays in place when the childless bit goes, which gives 0xFFFB.
  h.SetChildless(false);
  EXPECT_EQ(h.Flags, 0xFFFB);
}

// The partners, the relation number, the type Onbekend and the reserved flag bits add nothing to
// the count. It starts at zero, so a relation with no more than this counts as holding no data.
TEST(RecordsPersonTest, RelationCountTakesEveryFilledFieldButTheKeys) {
  HUWELIJK h(8);
  h.Partner1 = 1;
  h.Partner2 = 2;
  h.RelationType = HuwelijkType::Onbekend;
  h.Flags = 0xFFF8;  // bits that do not count
  EXPECT_EQ(TelHuwelijkGegevens(h), 0u);

  uint32_t* words[] = {&h.BannsDate,    &h.BannsPlace,    &h.BannsSource,   &h.StartDate,    &h.StartPlace,
                       &h.StartSource,  &h.ChurchDate,    &h.ChurchPlace,   &h.ChurchSource, &h.DivorceDate,
                       &h.DivorcePlace, &h.DivorceReason, &h.DivorceSource, &h.Note};
  unsigned expected = 0;
  for (uint32_t* word : words) {
    *word = 1;
    // Words filled earlier stay filled, so the count must grow by exactly one at a time and
    // reaches 14. The divorce kind and the childless mark then bring it to 16.
    EXPECT_EQ(TelHuwelijkGegevens(h), ++expected);
  }
  h.SetDivorceKind(ScheidingSoort::Geregistreerd);
  EXPECT_EQ(TelHuwelijkGegevens(h), 15u);
  h.SetChildless(true);
  EXPECT_EQ(TelHuwelijkGegevens(h), 16u);
}

TEST(RecordsPersonTest, CachedPersonCopiesTheStoredPartWhole) {
  const PERSOON_REC empty(12);
  // The cast to PERSOON limits the bytes to the stored part, leaving out the kinship, link and
  // texts that the cached person adds.
  EXPECT_EQ(Of(static_cast<const PERSOON&>(empty)), Of(PERSOON(12)));
  EXPECT_EQ(empty.Kinship.GetUp(), 0u);
  EXPECT_EQ(empty.GetSecondKinship().GetDown(), 0u);
  EXPECT_EQ(empty.ReferenceNumber, 0);
  EXPECT_EQ(empty.ReferenceClass, ReferentieKlasse::Overig);
  EXPECT_EQ(Of(empty.Relatie), Of(RELATIE_IDX()));
  EXPECT_TRUE(empty.GetVerwantschapTekst().IsEmpty());

  PERSOON_REC source(12);
  source.SetFlag(PersoonFlag::OnlineMatching, true);
  source.SetFlag(PersoonFlag::OnlineFlag3, true);
  // Equality ignores this bit and the reserved byte set below. Both are filled so that the byte
  // comparison after the copy can show whether they came along.
  source.SetFlag(PersoonFlag::Reserved33_3, true);
  source.Reserved69[1] = 0x5A;
  source.Kinship.Up = 6;
  source.SetSecondKinship(KinCodeBase{0, 9});
  source.ReferenceNumber = -1;
  source.ReferenceClass = ReferentieKlasse::Referentie;
  source.Relatie.Type = RelatieType::Kind;
  source.SetVerwantschapTekst(u"6.9");
  source.SetPubliceerReden(u"levend");

  PERSOON_REC copy(source);
  EXPECT_TRUE(static_cast<const PERSOON&>(copy) == source);
  // Equality alone would pass even if reserved bits were lost in the copy, so the bytes are
  // compared too.
  EXPECT_EQ(Of(static_cast<const PERSOON&>(copy)), Of(static_cast<const PERSOON&>(source)));
  EXPECT_EQ(copy.Kinship.GetUp(), 6u);
  EXPECT_EQ(copy.GetSecondKinship().GetDown(), 9u);
  EXPECT_EQ(copy.ReferenceNumber, -1);
  EXPECT_EQ(copy.ReferenceClass, ReferentieKlasse::Referentie);
  EXPECT_EQ(copy.Relatie.Type, RelatieType::Kind);
  EXPECT_EQ(copy.GetVerwantschapTekst(), u"6.9");
  EXPECT_EQ(copy.GetPubliceerReden(), u"levend");

  PERSOON_REC assigned;
  assigned = source;
  EXPECT_EQ(Of(static_cast<const PERSOON&>(assigned)), Of(static_cast<const PERSOON&>(source)));
  EXPECT_EQ(assigned.GetVerwantschapTekst(), u"6.9");

  // The rarely set parts are the copy's own, and a record without them clears them.
  copy.SetVerwantschapTekst(u"oom");
  copy.SetSecondKinship(KinCodeBase());
  EXPECT_EQ(source.GetVerwantschapTekst(), u"6.9");
  EXPECT_EQ(source.GetSecondKinship().GetDown(), 9u);
  EXPECT_EQ(copy.GetSecondKinship().GetDown(), 0u);
  EXPECT_EQ(copy.GetPubliceerReden(), u"levend");
  // Nor does a change of the source reach a copy made before it.
  source.SetPubliceerReden(u"dood");
  EXPECT_EQ(copy.GetPubliceerReden(), u"levend");
  EXPECT_EQ(assigned.GetPubliceerReden(), u"levend");
  // The reason is put back because the move at the end takes its data from this record.
  source.SetPubliceerReden(u"levend");
  // Assigning a record without extras must clear the old texts and the second kinship, not leave
  // them standing where the source has nothing.
  assigned = empty;
  EXPECT_TRUE(assigned.GetVerwantschapTekst().IsEmpty());
  EXPECT_TRUE(assigned.GetPubliceerReden().IsEmpty());
  EXPECT_TRUE(assigned.GetSecondKinship().IsNone());
  PERSOON_REC moved(std::move(source));
  EXPECT_EQ(moved.GetPubliceerReden(), u"levend");
}

// A zero date means that the date is not known. The other values are plain numbers and not real
// dates, as the functions under test choose between fields without reading a calendar date from
// them.
PERSOON WithDates(uint32_t birth, uint32_t baptism, uint32_t death, uint32_t burial, bool stillborn = false) {
  PERSOON p(1);
  p.BirthDate = birth;
  p.BaptismDate = baptism;
  p.DeathDate = death;
  p.BurialDate = burial;
  p.SetFlag(PersoonFlag::Stillborn, stillborn);
  return p;
}

// A birth date gives the word for born, and without one a baptism date gives the word for
// baptised. At the other end a death date decides before a burial date, and the burial kind picks
// the word only when the burial date is what is left. A stillborn person keeps the ordinary death
// word if the birth date is known; with a death date alone, both ends read as stillborn.
TEST(RecordsPersonTest, StateWordsOfBirthDeathAndBurial) {
  struct Case {
    PERSOON person;
    const char16_t* birth;
    const char16_t* death;
  };
  PERSOON cremated = WithDates(0, 0, 0, 40);
  cremated.BurialKind = BegrafenisSoort::Crematie;
  PERSOON science = WithDates(0, 0, 0, 40);
  science.BurialKind = BegrafenisSoort::Wetenschap;
  PERSOON missing = WithDates(0, 0, 0, 40);
  missing.BurialKind = BegrafenisSoort::Vermist;
  PERSOON unknownKind = WithDates(0, 0, 0, 40);
  unknownKind.BurialKind = BegrafenisSoort::Onbekend;
  PERSOON badKind = WithDates(0, 0, 0, 40);
  // Kind 5 has no word, so the status is an empty string even though there is a burial date.
  badKind.BurialKind = 5;
  // A burial kind alone does not show that anyone was buried: without a date the state stays
  // empty.
  PERSOON kindWithoutDate = WithDates(0, 0, 0, 0);
  kindWithoutDate.BurialKind = BegrafenisSoort::Crematie;
  const Case cases[] = {
      {WithDates(0, 0, 0, 0), u"", u""},
      {WithDates(10, 20, 0, 0), u"geboren", u""},
      {WithDates(0, 20, 30, 40), u"gedoopt", u"overleden"},
      {WithDates(0, 0, 0, 40), u"", u"begraven"},
      {cremated, u"", u"gecremeerd"},
      {science, u"", u"ter beschikking aan de wetenschap gesteld"},
      {missing, u"", u"vermist"},
      {unknownKind, u"", u"onbekend"},
      {badKind, u"", u""},
      {kindWithoutDate, u"", u""},
      {WithDates(10, 0, 30, 0, true), u"levenloos geboren", u"overleden"},
      {WithDates(10, 0, 0, 40, true), u"levenloos geboren", u"begraven"},
      {WithDates(0, 0, 30, 0, true), u"levenloos geboren", u"levenloos geboren"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.person.GetGeboorteStatus(), UnicodeString(c.birth));
    EXPECT_EQ(c.person.GetOverlijdenStatus(), UnicodeString(c.death));
  }
  EXPECT_EQ(badKind.GetBegrafenisStatus(), UnicodeString());
  EXPECT_EQ(cremated.GetBegrafenisStatus(), u"gecremeerd");
}

// The birth sort date takes birth, then baptism, then the hidden date, and the baptism sort date
// puts baptism first. With birth 10 and baptism 20 they give 10 and 20; with birth 10 alone both
// give 10. The death sort date takes death, then burial, then its hidden date. Zero means that
// none is known.
TEST(RecordsPersonTest, SortDatesTakeTheFirstDateKnown) {
  struct Case {
    PERSOON person;
    uint32_t birthSort;
    uint32_t baptismSort;
    uint32_t deathSort;
  };
  PERSOON hidden = WithDates(0, 0, 0, 0);
  hidden.HiddenBirthSortDate = 60;
  hidden.HiddenDeathSortDate = 64;
  // The hidden dates 60 and 64 are the last resort: known dates win even when the hidden ones are
  // filled.
  PERSOON hiddenBehind = WithDates(10, 0, 30, 0);
  hiddenBehind.HiddenBirthSortDate = 60;
  hiddenBehind.HiddenDeathSortDate = 64;
  const Case cases[] = {
      {WithDates(0, 0, 0, 0), 0, 0, 0},
      {WithDates(10, 20, 30, 40), 10, 20, 30},
      {WithDates(0, 20, 0, 40), 20, 20, 40},
      {WithDates(10, 0, 0, 0), 10, 10, 0},
      {hidden, 60, 60, 64},
      {hiddenBehind, 10, 10, 30},
      // A stillborn person without birth and baptism dates sorts by the death end.
      {WithDates(0, 0, 30, 40, true), 30, 30, 30},
      {WithDates(0, 0, 0, 40, true), 40, 40, 40},
      {WithDates(0, 0, 30, 40, false), 0, 0, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.person.GetGeboorteSorteerDatum(), c.birthSort);
    EXPECT_EQ(c.person.GetDoopSorteerDatum(), c.baptismSort);
    EXPECT_EQ(c.person.GetOverlijdenSorteerDatum(), c.deathSort);
  }
}

// The change date decides which pair is used, and date and time are taken from the same pair. With
// no change date the result is 0x1000 and 0x2000; once 0x3000 is set, the change time 0x4000
// counts as well.
TEST(RecordsPersonTest, LastChangeIsTheChangeOrElseTheCreation) {
  PERSOON p(1);
  p.CreatedDate = 0x1000;
  p.CreatedTime = 0x2000;
  p.ChangedTime = 0x4000;  // a change time without a change date does not count
  objDatetime moment = p.GetLaatsteWijziging();
  EXPECT_EQ(moment.Date.GetValue(), 0x1000u);
  EXPECT_EQ(moment.Time.GetValue(), 0x2000u);
  p.ChangedDate = 0x3000;
  moment = p.GetLaatsteWijziging();
  EXPECT_EQ(moment.Date.GetValue(), 0x3000u);
  EXPECT_EQ(moment.Time.GetValue(), 0x4000u);
}

// Kinship is tried first: 1.1 is the reference person, 4.1 an ancestor and 1.3 a descendant. If it
// gives no class, the number decides: -1 is the reference person, lower values are ancestors and
// positive ones descendants. So 4.1 with number 7 is an ancestor, while 2.2 with number 9 is a
// descendant.
TEST(RecordsPersonTest, ReferenceClassFromKinshipOrReferenceNumber) {
  struct Case {
    uint64_t up;
    uint64_t down;
    int64_t number;
    uint32_t klass;
  };
  const Case cases[] = {
      {1, 1, 0, ReferentieKlasse::Referentie},  {0, 0, -1, ReferentieKlasse::Referentie},
      {4, 1, 0, ReferentieKlasse::Voorouder},   {0, 0, -5, ReferentieKlasse::Voorouder},
      {1, 3, 0, ReferentieKlasse::Nakomeling},  {0, 0, 7, ReferentieKlasse::Nakomeling},
      {2, 2, 0, ReferentieKlasse::Overig},      {2, 2, 9, ReferentieKlasse::Nakomeling},
      {0, 1, 0, ReferentieKlasse::Overig},      {1, 0, 0, ReferentieKlasse::Overig},
      {0, 0, 0, ReferentieKlasse::Overig},      {4, 1, 7, ReferentieKlasse::Voorouder},
  };
  for (const Case& c : cases) {
    PERSOON_REC r(3);
    // The kinship has to be filled before the number is set, as the expected class depends on both
    // and is read straight after that call.
    r.Kinship.Up = c.up;
    r.Kinship.Down = c.down;
    const uint64_t bits = static_cast<uint64_t>(c.number);
    // The 64-bit number goes in as a low and a high half. For -5 these are 0xFFFFFFFB and
    // 0xFFFFFFFF, and joining them must bring the sign back.
    r.SetReferentieNummer(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
    EXPECT_EQ(r.GetReferentieNummer(), c.number);
    EXPECT_EQ(r.ReferenceClass, c.klass) << c.up << "." << c.down << " " << c.number;
  }

  PERSOON_REC r(3);
  // The parts of the kinship are all filled, so a reset that cleared just the up and down steps
  // would leave the certainty behind.
  r.Kinship = {1, 1, 1, 1, 1};
  r.SetSecondKinship(KinCodeBase{8, 0});
  r.SetReferentieNummer(5, 0);
  r.ResetReferentie();
  EXPECT_EQ(r.Kinship.GetUp(), 0u);
  EXPECT_EQ(r.Kinship.GetCertainty(), 0u);
  EXPECT_EQ(r.GetSecondKinship().GetUp(), 0u);
  EXPECT_EQ(r.GetReferentieNummer(), 0);
  EXPECT_EQ(r.ReferenceClass, ReferentieKlasse::Overig);
}

// Without a kinship of its own the record answers from the kept link: certainty 1 and the partner
// type. Once the kinship 2.1 with its own certainty is set, that certainty wins and the link kind
// becomes 0, although the link itself has not changed.
TEST(RecordsPersonTest, KinshipCertaintyAndLinkKindFallBackOnTheKeptLink) {
  PERSOON_REC r(3);
  r.Relatie.Type = RelatieType::Partner;
  r.Relatie.Betrouwbaarheid = 1;
  r.Kinship.Certainty = 0;
  EXPECT_EQ(r.GetVerwantschapZekerheid(), 1u);
  EXPECT_EQ(r.GetRelatieSoort(), RelatieType::Partner);
  r.Kinship.Up = 2;
  r.Kinship.Down = 1;
  r.Kinship.Certainty = Betrouwbaarheid::Twijfelachtig;
  EXPECT_EQ(r.GetVerwantschapZekerheid(), Betrouwbaarheid::Twijfelachtig);
  EXPECT_EQ(r.GetRelatieSoort(), 0);
}

TEST(RecordsPersonTest, CopyFieldsKeepsEveryStoredBit) {
  PERSOON_REC source(12);
  source.SetFlag(PersoonFlag::OnlineFlag3, true);
  source.SetFlag(PersoonFlag::Reserved33_3, true);
  source.Reserved37[0] = 7;
  source.SetVerwantschapTekst(u"oom");
  PERSOON_REC target(99);
  // The record number is copied too, so the target changes from 99 to 12. The reserved bits come
  // along as in the copy constructor.
  target.CopyFields(source);
  EXPECT_EQ(Of(static_cast<const PERSOON&>(target)), Of(static_cast<const PERSOON&>(source)));
  EXPECT_EQ(target.GetVerwantschapTekst(), u"oom");
  // Copying a record onto itself must not release the text before it has been read.
  target.CopyFields(target);
  EXPECT_EQ(target.GetVerwantschapTekst(), u"oom");
}

// Copies and records given the same reason share their extras until one of them changes.
TEST(RecordsPersonTest, ExtrasOfCopiesChangeApart) {
  PERSOON_REC a(1);
  PERSOON_REC b(2);
  a.SetPubliceerReden(u"reden");
  b.SetPubliceerReden(u"reden");
  // At this point the copy and its source hold the same reason. The next three changes each touch
  // one record, and none may show in another.
  PERSOON_REC copy = a;
  b.SetVerwantschapTekst(u"oom");
  copy.SetPubliceerReden(u"andere");
  a.SetSecondKinship(KinCodeBase{1, 2, 0, 0, 0});
  PERSOON_REC moved = std::move(copy);
  // Assigning a record to itself must leave its extras in place.
  moved = moved;
  // Joins the reason, the kinship text and the up step of the second kinship into one string, so a
  // value that leaked from another record is visible at once. The text "reden||1" means a reason,
  // no kinship text and one step up.
  const auto described = [](const PERSOON_REC& r) {
    return r.GetPubliceerReden().ToUtf8() + "|" + r.GetVerwantschapTekst().ToUtf8() + "|" +
           std::to_string(r.GetSecondKinship().Up);
  };
  EXPECT_EQ(described(a), "reden||1");
  EXPECT_EQ(described(b), "reden|oom|0");
  EXPECT_EQ(described(moved), "andere||0");
  // A new record given the same reason must start with that reason alone. The kinship text of b
  // and the second kinship of a, added after they were given that reason, may not turn up here.
  PERSOON_REC c(3);
  c.SetPubliceerReden(u"reden");
  EXPECT_EQ(described(c), "reden||0");
}

TEST(RecordsPersonTest, RelatedPersonStartsEmpty) {
  const PEREL perel;
  EXPECT_EQ(Of(perel.Relatie), Of(RELATIE_IDX()));
  EXPECT_EQ(Of(static_cast<const PERSOON&>(perel.Persoon)), Of(PERSOON()));
  // The remaining words are checked by name, because the embedded person is a cached record and is
  // not plain bytes throughout.
  const uint32_t tail[] = {perel.RelationDate,      perel.EndDate,          perel.RelationType,  perel.EventCode,
                           perel.DivorceReasonFlag, perel.NoteId,           perel.RelationPlace, perel.EndPlace,
                           perel.OtherParent,       perel.OtherParentSoort, perel.Reserve};
  for (uint32_t word : tail) EXPECT_EQ(word, 0u);
}

}  // namespace
