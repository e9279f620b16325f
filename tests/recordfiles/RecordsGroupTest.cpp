/*
 * Checks the byte images and accessors of groups, rules, composition options and the conditions
 * that hold a rule and a composition together. Expected images come from Layout as offset, width
 * and value, and are compared with the bytes that Of returns. Several tests first fill flags or
 * text with other bits, so that a setter touching more or less than its own part is noticed.
 * Offsets build on each other: a condition embeds a rule at byte 16, so a change in the size of
 * the rule moves what follows it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "recordfiles/RecordsGroup.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::Bits;
using recordbytes::ExpectEqualityIgnoresExactly;
using recordbytes::Layout;
using recordbytes::Of;
using recordbytes::WholeBytes;

namespace {

// -2000, the "no operator" code, as it lies in the file.
constexpr uint64_t kNoOperator = 0xF830;

TEST(RecordsGroupTest, GroupLiesAtItsFileOffsetsAndStartsZero) {
  EXPECT_EQ(Of(GROEP()), Layout(20, {}));
  GROEP g;
  g.Number = 4;
  g.SetNaamId(5);
  g.SetOutdated();
  g.SetKind(GroepSoort::Samenstelling);
  g.Word16 = 6;
  EXPECT_EQ(Of(g), Layout(20, {{0, 4, 4}, {4, 4, 5}, {8, 4, 1}, {12, 4, 2}, {16, 4, 6}}));
  EXPECT_EQ(g.GetNummer(), 4u);
  EXPECT_EQ(g.GetNaamId(), 5u);
  EXPECT_TRUE(g.IsOutOfDate());
  EXPECT_EQ(g.GetKind(), GroepSoort::Samenstelling);
}

TEST(RecordsGroupTest, GroupAccessorsKeepTheOtherBits) {
  GROEP g;
  // Flags starts with every bit set but bit 0, so the setter may switch only that bit: 0xFFFFFFFE
  // becomes 0xFFFFFFFF and goes back again.
  g.Flags = 0xFFFFFFFE;
  g.Type = 0xABCD0000;
  g.SetOutdated();
  EXPECT_EQ(g.Flags, 0xFFFFFFFFu);
  g.SetOutdated(false);
  EXPECT_EQ(g.Flags, 0xFFFFFFFEu);
  g.SetKind(GroepSoort::Regels);
  EXPECT_EQ(g.Type, 0xABCD0001u);
  g.Type = 0xF3;  // only the low four bits are the kind
  EXPECT_EQ(g.GetKind(), 3u);
}

TEST(RecordsGroupTest, GroupEqualityTakesTheLastWordAndOnlyBitZeroOfTheFlags) {
  GROEP g;
  g.Number = 1;
  // Flags is the word at byte 8, low byte first. Bits 1 to 7 of that byte and the three bytes
  // after it do not count, while the whole Type and Word16 do.
  ExpectEqualityIgnoresExactly(g, {Bits(8, 0xFE), WholeBytes(9, 3)});
}

TEST(RecordsGroupTest, RuleLiesAtItsFileOffsets) {
  // The operator is the one field of a new rule that is not zero.
  EXPECT_EQ(Of(ConditieRegel()), Layout(148, {{8, 2, kNoOperator}}));

  ConditieRegel r;
  r.SetRubriek(3);
  r.SetToken(-999);
  r.SetOperator(-1989);
  r.SetWaardeTekst(u"Zwolle");
  r.SetWaarde(0x01020304);
  r.SetHoofdletterGevoelig(true);
  r.SetHeleWoorden(true);
  // The text starts at byte 10 and has 65 units of two bytes, which ends it at 140, where the
  // value begins. The flag byte is 3: bit 0 for case sensitivity plus bit 1 for whole words.
  recordbytes::Bytes expected =
      Layout(148, {{0, 4, 3}, {4, 4, 0xFFFFFC19}, {8, 2, 0xF83B}, {140, 4, 0x01020304}, {144, 1, 3}});
  const char16_t text[] = u"Zwolle";
  for (size_t i = 0; i < 6; ++i) {
    // Each unit is stored low byte first, so the Z goes to byte 10 and its zero high byte to 11.
    expected[10 + 2 * i] = static_cast<uint8_t>(text[i]);
    expected[11 + 2 * i] = 0;
  }
  EXPECT_EQ(Of(r), expected);
  EXPECT_EQ(r.GetWaardeTekst(), u"Zwolle");
  EXPECT_TRUE(r.IsHoofdletterGevoelig());
  EXPECT_TRUE(r.IsHeleWoorden());
}

TEST(RecordsGroupTest, RuleTextKeepsAtMostSixtyFourUnits) {
  struct Case {
    int length;
    int kept;
  };
  const Case cases[] = {{0, 0}, {63, 63}, {64, 64}, {65, 64}, {200, 64}};
  for (const Case& c : cases) {
    ConditieRegel r;
    // With no zero in the field beforehand, the terminator checked below must come from the
    // setter.
    std::memset(r.WaardeTekst, 0xFF, sizeof(r.WaardeTekst));
    r.SetWaardeTekst(UnicodeString(c.length, u'x'));
    EXPECT_EQ(r.GetWaardeTekst(), UnicodeString(c.kept, u'x'));
    EXPECT_EQ(r.WaardeTekst[64], 0);
  }
  // Readers take at most 64 units, whatever the last unit holds.
  ConditieRegel r;
  std::fill(std::begin(r.WaardeTekst), std::end(r.WaardeTekst), u'y');
  EXPECT_EQ(r.GetWaardeTekst(), UnicodeString(64, u'y'));
}

TEST(RecordsGroupTest, RuleFieldCopyKeepsTheTargetsOtherFlagBits) {
  ConditieRegel source;
  source.SetRubriek(1);
  source.SetToken(2);
  source.SetOperator(3);
  source.SetWaardeTekst(u"tekst");
  source.SetWaarde(4);
  source.SetHeleWoorden(true);
  source.Flags |= 0x80;

  ConditieRegel target;
  target.Flags = 0xFD;
  // The target keeps 0xFC of its 0xFD and takes the two low bits of the source, here 2, which
  // gives 0xFE.
  target.CopyFields(source);
  EXPECT_EQ(target.GetRubriek(), 1);
  EXPECT_EQ(target.GetToken(), 2);
  EXPECT_EQ(target.GetOperator(), 3);
  EXPECT_EQ(target.GetWaardeTekst(), u"tekst");
  EXPECT_EQ(target.GetWaarde(), 4u);
  EXPECT_EQ(target.Flags, 0xFE);  // bit 0 cleared, bit 1 set, bits 2-7 its own
}

TEST(RecordsGroupTest, CompositionOptionsMapToTheirBits) {
  EXPECT_EQ(Of(GroepSamenstelling()), Layout(8, {{0, 1, 1}, {4, 4, 3}}));
  for (unsigned i = 0; i < GroepSamenstelling::OptionCount; ++i) {
    GroepSamenstelling s;
    // A new composition has option 0 switched on, so that byte is cleared to leave just the option
    // under test.
    s.Bits[0] = 0;
    const auto optie = static_cast<GroepSamenstelling::Optie>(i);
    s.SetOption(optie, true);
    EXPECT_TRUE(s.GetOption(optie));
    // Option i is bit i % 8 of byte i / 8. Option 14, for example, sets 0x40 in byte 1.
    EXPECT_EQ(Of(s), Layout(8, {{i / 8, 1, 1u << (i % 8)}, {4, 4, 3}})) << i;
  }
  GroepSamenstelling s;
  EXPECT_EQ(GroepSamenstelling::Witness, 14u);
  EXPECT_EQ(GroepSamenstelling::DescendantFemale, 19u);
  s.Bits[2] = 0xF0;  // the bits above the options stay
  s.SetOption(GroepSamenstelling::Lineage, true);
  EXPECT_EQ(s.Bits[2], 0xF1);
}

TEST(RecordsGroupTest, ConditionsHoldTheirDefaultsAndKinds) {
  const Conditie<char16_t> condition(7, 9);
  // The rule takes bytes 16 to 163 and the composition the last eight, so the operator lies at 16
  // + 8 and the number of generations at 168.
  EXPECT_EQ(Of(condition), Layout(172, {{0, 4, 7}, {4, 4, 9}, {16 + 8, 2, kNoOperator}, {164, 1, 1}, {168, 4, 3}}));

  GroepSamenstelling ancestors;
  ancestors.SetOption(GroepSamenstelling::Person, false);
  ancestors.SetOption(GroepSamenstelling::Ancestor, true);
  ancestors.RelationshipGenerations = 5;
  // Passing a composition also sets the kind byte at 12. The option byte becomes 2 because Person,
  // bit 0, is off and Ancestor, bit 1, is on.
  Conditie<char16_t> composed(7, 9, ancestors);
  EXPECT_EQ(Of(composed), Layout(172, {{0, 4, 7},
                                       {4, 4, 9},
                                       {12, 1, ConditieSoort::Samenstelling},
                                       {16 + 8, 2, kNoOperator},
                                       {164, 1, 2},
                                       {168, 4, 5}}));
  composed.SetRecordNr(11);
  EXPECT_EQ(composed.GetRecordNr(), 11u);
  EXPECT_EQ(Of(composed)[8], 11);

  Conditie<char16_t> rule(7, 0);
  ConditieRegel regel;
  regel.SetToken(46);
  // Storing a rule or a composition also switches the kind, so the last one stored decides what
  // GetSoort returns.
  rule.SetRegel(regel);
  EXPECT_EQ(rule.GetSoort(), ConditieSoort::Regel);
  EXPECT_EQ(rule.GetRegel().GetToken(), 46);
  rule.SetSamenstelling(ancestors);
  EXPECT_EQ(rule.GetSoort(), ConditieSoort::Samenstelling);
  rule.SetGroep(8);
  rule.SetPersoonNr(10);
  EXPECT_EQ(rule.GetNummer(), 8u);
  EXPECT_EQ(rule.GetPersoonNr(), 10u);

  // With one-byte text the 65 units end at byte 75 of the rule, and one byte of padding aligns the
  // value at 76. The rule then takes 84 bytes instead of 148, so the composition starts at 100.
  EXPECT_EQ(Of(Conditie<char>(7, 9)),
            Layout(108, {{0, 4, 7}, {4, 4, 9}, {16 + 8, 2, kNoOperator}, {100, 1, 1}, {104, 4, 3}}));
}

}  // namespace
