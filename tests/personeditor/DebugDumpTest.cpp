/*
 * Checks the text pieces of the debug dump: labels padded to a fixed width, and the qualifier that
 * may follow a relation.
 */
#include "personeditor/DebugDump.h"

#include <gtest/gtest.h>

#include "recordfiles/RecordsIndex.h"

namespace {

// Padding keeps the columns aligned: the 19 characters of GETUIGE REGISTRATIE get one space, and
// an unknown kind such as 99 still fills 20.
TEST(DebugDump, KindLabelsAreTwentyWide) {
  EXPECT_EQ(DebugDump::KindLabel(0), u"<GEEN>              ");
  EXPECT_EQ(DebugDump::KindLabel(RelatieType::GetuigeRegistratie), u"GETUIGE REGISTRATIE ");
  EXPECT_EQ(DebugDump::KindLabel(RelatieType::AlsGetuigeBegrafenis), u"ALS GETUIGE BGR     ");
  EXPECT_EQ(DebugDump::KindLabel(99).Length(), 20);
  EXPECT_EQ(DebugDump::Label(u"PERSOON"), u"PERSOON             ");
}

// The same number reads differently by relation type: 2 is SAMENWONEN for a partner but nothing
// for a marriage witness. An unknown value gives an empty text, without the comma.
TEST(DebugDump, QualifiersByKind) {
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::Kind, RelatieSoort::Adoptie, false), u", ADOPTIE");
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::Ouder, 4, false), u", WETTIG");
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::AlsGetuigeHuwelijk, 1, false), u", KERKELIJK");
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::GetuigeHuwelijk, 2, false), u"");
  // The relation kind of a partner only in the header lines.
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::Partner, 2, true), u", SAMENWONEN");
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::Partner, 2, false), u"");
  EXPECT_EQ(DebugDump::Qualifier(RelatieType::Kind, 7, false), u"");
}

}  // namespace
