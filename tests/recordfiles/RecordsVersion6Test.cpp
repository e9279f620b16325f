/*
 * Checks that version-6 records, built byte by byte, come out of CarryOver, CarryOverMateriaal and
 * CarryOverKoppeling with the expected bytes. Layout builds an image from triples of offset, width
 * and value, From turns it into an old record, and Of gives the bytes of the result to compare
 * with a second Layout. Those comparisons span the whole record, so padding and fields left at
 * their default count as much as converted ones. The condition tests share OldCondition, whose
 * offsets the first test confirms through the getters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recordfiles/RecordsVersion6.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::Bytes;
using recordbytes::From;
using recordbytes::Layout;
using recordbytes::Of;

namespace {

// As a signed 16-bit value this is 63536 - 65536 = -2000; it is what the operator of a default
// rule part holds.
constexpr uint64_t kNoOperator = 0xF830;

// A version-6 condition record as the old program wrote it: 108 bytes, rule part at 16 (value text
// at 26, number at 92, flags at 96), relatives part at 100.
Bytes OldCondition(uint8_t kind, const std::string& text, uint32_t flags) {
  Bytes bytes = Layout(108, {{0, 4, 12},          // group
                             {4, 4, 34},          // person
                             {8, 4, 0xDEADBEEF},  // not used by the conversion
                             {12, 1, kind},
                             {13, 3, 0xCCCCCC},    // padding as found
                             {16, 4, 5},           // rubric
                             {20, 4, 0xFFFFFC19},  // field code -999
                             {24, 2, 0xF83B},      // operator -1989
                             {92, 4, 0x01020304},  // number
                             {96, 4, flags},       // case-sensitive, whole words
                             {100, 1, 0x42},
                             {101, 1, 0x81},
                             {102, 1, 0x0F},
                             {104, 4, 7}});
  // Copies no terminating zero: shorter texts end at the bytes Layout left unset. The field runs
  // from 26 to 92, so 66 characters fill it exactly and a longer text would overwrite the number.
  std::memcpy(bytes.data() + 26, text.data(), text.size());
  return bytes;
}

TEST(RecordsVersion6Test, ConditionFixtureReadsThroughTheRuleGetters) {
  // 0xFFFFFFFE has bit 0 clear and the other bits set, so case-sensitive must read false and whole
  // words true; a getter that tested the whole word would fail here. The byte F6 is ö in
  // Windows-1252.
  const auto old = From<Conditie<char>>(OldCondition(ConditieSoort::Regel, "Gr\xF6ningen", 0xFFFFFFFE));
  EXPECT_EQ(old.GetNummer(), 12u);
  EXPECT_EQ(old.GetPersoonNr(), 34u);
  EXPECT_EQ(old.GetSoort(), ConditieSoort::Regel);
  const ConditieRegelT<char>& rule = old.GetRegel();
  EXPECT_EQ(rule.GetRubriek(), 5);
  EXPECT_EQ(rule.GetToken(), -999);
  EXPECT_EQ(rule.GetOperator(), -1989);
  EXPECT_EQ(rule.GetWaardeTekst(), u"Gröningen");
  EXPECT_EQ(rule.GetWaarde(), 0x01020304u);
  EXPECT_FALSE(rule.IsHoofdletterGevoelig());
  EXPECT_TRUE(rule.IsHeleWoorden());
}

TEST(RecordsVersion6Test, RuleConditionCarriesOverFieldByField) {
  const auto old = From<Conditie<char>>(OldCondition(ConditieSoort::Regel, "Zwolle", 0x1));
  const Conditie<char16_t> current = CarryOver(old);

  // Text units grow from one byte to two, which moves everything behind the text: the number from
  // 92 to 156, the flags from 96 to 160, the relatives part from 100 to 164. Flag word 0x1 becomes
  // a 1 in the byte at 160.
  Bytes expected = Layout(172, {{0, 4, 12},
                                {4, 4, 34},
                                {12, 1, 1},
                                {16, 4, 5},
                                {20, 4, 0xFFFFFC19},
                                {24, 2, 0xF83B},
                                {156, 4, 0x01020304},
                                {160, 1, 1},
                                // the default relatives part: a rule condition does not take the old one
                                {164, 1, 1},
                                {168, 4, 3}});
  const char16_t text[] = u"Zwolle";
  // The text is plain ASCII, so only the low byte of each UTF-16 unit is set: 'Z' at 26, 'w' at
  // 28, up to 'e' at 36.
  for (size_t i = 0; i < 6; ++i) expected[26 + 2 * i] = static_cast<uint8_t>(text[i]);
  EXPECT_EQ(Of(current), expected);  // the word at 8 and the old padding are not carried
}

// The mirror of the rule case: the relatives part is taken over and the rule part falls back to
// its default. The old rubric, text, number and flags must all vanish, leaving just the default
// operator at 24.
TEST(RecordsVersion6Test, CompositionConditionCarriesItsRelativesPartUnchanged) {
  const auto old = From<Conditie<char>>(OldCondition(ConditieSoort::Samenstelling, "ignored", 0x3));
  const Conditie<char16_t> current = CarryOver(old);
  EXPECT_EQ(Of(current), Layout(172, {{0, 4, 12},
                                      {4, 4, 34},
                                      {12, 1, 2},
                                      {24, 2, kNoOperator},
                                      {164, 1, 0x42},
                                      {165, 1, 0x81},
                                      {166, 1, 0x0F},
                                      {168, 4, 7}}));
}

// The new field spans 130 bytes (26 to 156), which is 65 units: 64 characters and the closing
// zero. The old one could hold 65 characters, so one is lost.
TEST(RecordsVersion6Test, LongValueTextIsCutToSixtyFourCharacters) {
  const std::string text(65, 'k');  // the most the 66-byte field holds with its zero
  const Conditie<char16_t> current = CarryOver(From<Conditie<char>>(OldCondition(ConditieSoort::Regel, text, 0)));
  EXPECT_EQ(current.GetRegel().GetWaardeTekst(), UnicodeString(64, u'k'));

  // A field without its zero ends at the field.
  Bytes bytes = OldCondition(ConditieSoort::Regel, std::string(66, 'z'), 0);
  // The byte behind the field is 0x04, the low byte of the number, so a reader that looked for a
  // zero without minding the field's length would return more than 66 characters.
  EXPECT_EQ(From<Conditie<char>>(bytes).GetRegel().GetWaardeTekst(), UnicodeString(66, u'z'));
}

TEST(RecordsVersion6Test, MaterialItemSplitsIntoItemAndOwnerLink) {
  const Bytes fixture = Layout(28, {{0, 4, 77},  // owner
                                    {4, 4, 5},   // text in _op
                                    {8, 4, 6},   // description
                                    {12, 1, 0x01},
                                    {13, 3, 0xABCDEF},
                                    {16, 4, 0},    // photo
                                    {20, 4, 9},    // order
                                    {24, 4, 3}});  // record number
  const auto old = From<ARCHIVE_UNTIL_61>(fixture);
  // A new record for owner 77 has 4 as its media kind, not 0, so a default record differs from the
  // photo in the fixture.
  EXPECT_EQ(Of(ARCHIVE_UNTIL_61(77)), Layout(28, {{0, 4, 77}, {16, 4, 4}}));

  // 41 is the number handed in for the new item. The item and its link both get the text and
  // description numbers; owner 77 and order 9 go to the link alone, record number 3 to the item
  // alone.
  EXPECT_EQ(Of(CarryOverMateriaal(old, 41)),
            Layout(28, {{0, 4, 41}, {4, 4, 5}, {8, 4, 6}, {12, 1, 1}, {16, 4, 0}, {24, 4, 3}}));
  EXPECT_EQ(Of(CarryOverKoppeling(old, 41)),
            Layout(28, {{0, 4, 77}, {4, 4, 1}, {8, 4, 41}, {12, 4, 5}, {16, 4, 9}, {20, 4, 6}, {24, 1, 1}}));

  // 0xFE is non-zero but has bit 0 clear: only that bit decides about publishing, in the item as
  // well as in the link.
  const auto unpublished = From<ARCHIVE_UNTIL_61>(Layout(28, {{0, 4, 77}, {12, 1, 0xFE}, {16, 4, 2}}));
  EXPECT_FALSE(CarryOverMateriaal(unpublished, 1).IsPublish());
  EXPECT_FALSE(CarryOverKoppeling(unpublished, 1).GetVlag());
  EXPECT_EQ(CarryOverMateriaal(unpublished, 1).MediaKind, MediaSoort::Film);
}

TEST(RecordsVersion6Test, ValueAddBytesBecomeSignedWords) {
  EXPECT_EQ(Of(MyHeritageValueAddVersie6()), Layout(16, {{5, 1, 0xFF}, {7, 1, 0xFF}}));

  struct Case {
    uint8_t soort, matchType, factor, modifier;
  };
  // The bytes are signed: 0xFF must become -1 and 0x80 -128, while 0x7F stays 127.
  const Case cases[] = {{1, 2, 17, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x80, 0x7F, 9, 1}};
  for (const Case& c : cases) {
    const auto old = From<MyHeritageValueAddVersie6>(Layout(16, {{0, 4, 0x80000001},
                                                                 {4, 1, c.soort},
                                                                 {5, 1, c.matchType},
                                                                 {6, 1, c.factor},
                                                                 {7, 1, c.modifier},
                                                                 {8, 4, 0x11},
                                                                 {12, 4, 0x0000002B}}));
    EXPECT_EQ(old.GetFlag(), true);
    // The last word packs both answers: 0x2B = 2 * 0x15 + 1. The conversion moves that word as a
    // whole, to offset 24.
    EXPECT_EQ(old.GetFlagNumber(), 0x15u);
    // Sign-extends the byte, then passes through uint32_t so that the upper half of the 64-bit
    // value stays zero: 0x80 gives 0xFFFFFF80, which fits the four-byte field.
    auto widen = [](uint8_t byte) { return static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int8_t>(byte))); };
    EXPECT_EQ(Of(CarryOver(old)), Layout(28, {{0, 4, 0x80000001},
                                              {4, 4, widen(c.soort)},
                                              {8, 4, widen(c.matchType)},
                                              {12, 4, widen(c.factor)},
                                              {16, 4, widen(c.modifier)},
                                              {20, 4, 0x11},
                                              {24, 4, 0x2B}}));
  }
}

}  // namespace
