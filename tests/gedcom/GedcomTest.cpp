#include <gtest/gtest.h>

#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {
namespace {

using RunTest = ReaderTest;

TEST_F(RunTest, WithoutTreeNothingHappens) {
  Load(File(""));
  EXPECT_FALSE(reader.Import(nullptr, nullptr, reader.OnLog, nullptr, 1));
  EXPECT_TRUE(log.empty());
}

TEST_F(RunTest, ContinuationLinesAreJoinedAndTrailingBlanksCut) {
  // No trailer: the file ends in a CONC line.
  Check(u"0 HEAD\r\n1 CHAR UTF-8\r\n0 @N1@ NOTE Eerste\r\n1 CONT tweede\r\n1 CONC  regel   \r\n1 NOTE x\r\n"
        u"0 @N2@ NOTE\r\n1 CONC  \r\n0 @N3@ NOTE abc  \r\n1 CONC def\r\n"
        u"0 @N4@ NOTE a\r\n0 CONC b\r\n0 @N5@ NOTE laatste\r\n1 CONC regel");
  ReadAt(u"@N1@");
  EXPECT_EQ(reader.Current.Value, u"Eerste\r\ntweede regel");
  ASSERT_TRUE(reader.GetLine());  // the joined lines are passed
  EXPECT_EQ(reader.Current.TagText, u"NOTE");
  ReadAt(u"@N2@");
  EXPECT_EQ(reader.Current.Value, u" ");  // a value of one blank stays
  ReadAt(u"@N3@");
  EXPECT_EQ(reader.Current.Value, u"abc  def");  // blanks inside a joined value stay
  ReadAt(u"@N4@");
  EXPECT_EQ(reader.Current.Value, u"a");  // a CONC at the same level is a line of its own
  ReadAt(u"@N5@");
  EXPECT_EQ(reader.Current.Value, u"laatsteregel");
  EXPECT_FALSE(reader.GetLine());
  reader.UngetLine();  // after the end the cursor stays at the end
  EXPECT_FALSE(reader.GetLine());
}

TEST_F(RunTest, StructuresAreSkippedWithoutTakingTheNextLine) {
  Check(File("0 @I1@ INDI\r\n1 BIRT\r\n2 DATE 1900\r\n3 TIME 12:00\r\n1 SEX M\r\n1 RIN 5\r\n1 NAME Jan\r\n"));
  ReadAt(u"BIRT");
  reader.IgnoreStructure();
  EXPECT_EQ(reader.Current.TagText, u"TIME");
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"SEX");
  reader.IgnoreStructure();  // nothing below SEX: RIN is still to come
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"RIN");
  reader.ReadRecord();  // no handler: skipped like a structure
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"NAME");
  // A person's structure read as a record has no person to fill: skipped with its lines too.
  ReadAt(u"BIRT");
  reader.ReadRecord();
  EXPECT_EQ(reader.Current.TagText, u"TIME");
  EXPECT_EQ(reader.RecordKind, 0);
}

TEST_F(RunTest, NumbersThatAreNoneAreLoggedAndLeftOut) {
  Check(File("0 @I1@ INDI\r\n1 _COLOR 3,5\r\n1 _WEIGHT  12\r\n"));
  int value = -1;
  ReadAt(u"_COLOR");
  EXPECT_FALSE(reader.CurrentInteger(value));
  EXPECT_TRUE(Logged("Regel 5: _COLOR heeft geen geheel getal (3,5); de waarde wordt overgeslagen", 1));
  ReadAt(u"_WEIGHT");
  EXPECT_TRUE(reader.CurrentInteger(value));
  EXPECT_EQ(value, 12);
}

TEST_F(RunTest, RelationEntriesGrowBeyondWhatWasReserved) {
  Check(File("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 HUSB @I2@\r\n"));
  EXPECT_EQ(reader.LinkCount, 0u);  // two husbands and no wife or child reserve nothing
  const uint32_t start = reader.RelationPos;
  for (uint32_t i = 0; i < 40; ++i) reader.NextRelationEntry().Persoon = i + 1;
  EXPECT_EQ(reader.RelationPos, start + 40);
  EXPECT_EQ(tree->Relaties().Links()[start + 39]->Persoon, 40u);
}

TEST_F(RunTest, AFailureStopsTheRunWithItsMessageAndTheReaderIsReset) {
  EXPECT_FALSE(Import(File("", "IBMPC")));
  EXPECT_TRUE(Logged("Orvelin ondersteunt encoding IBMPC niet. De GEDCOM kan niet geïmporteerd worden.", 1));
  EXPECT_TRUE(Logged("Het importeren van de GEDCOM is gestopt op regel 0", 1));

  log.clear();
  const uint32_t before = tree->Relaties().Links().Count();
  reader.UnknownToNote = true;
  const std::u16string file = File("0 @I1@ INDI\r\n1 _X 1\r\n0 @I2@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n");
  EXPECT_TRUE(Import(file));
  EXPECT_TRUE(Logged("GEDCOM-bestand verwerken gereed", 0));
  EXPECT_TRUE(reader.Lines.empty());
  EXPECT_TRUE(reader.Xrefs.empty());
  EXPECT_FALSE(reader.UnknownToNote);
  EXPECT_EQ(reader.PersonCount, 0u);
  EXPECT_EQ(tree->Relaties().Links().Count(), before + 2);  // the couple's two links

  log.clear();
  EXPECT_TRUE(Import(file));
  EXPECT_EQ(CountLogged("Onbekende tag _X"), 1);  // reported again in a new run
}

TEST_F(RunTest, AStopDuringTheCheckEndsTheRunWithoutAnError) {
  std::string body;
  for (int i = 0; i < 1000; ++i) body += "0 @I" + std::to_string(i) + "@ INDI\r\n";
  reader.ProcessMessages = [this] { reader.SetState(2); };
  reader.SetState(1);
  EXPECT_FALSE(Import(File(body)));
  EXPECT_EQ(CountLogged("Het importeren van de GEDCOM is gestopt"), 0);
  EXPECT_TRUE(Logged("GEDCOM-bestand verwerken", 0));
  EXPECT_FALSE(Logged("GEDCOM-bestand controleren gereed", 0));
  EXPECT_FALSE(Logged("GEDCOM-bestand verwerken gereed", 0));
}

}  // namespace
}  // namespace gedcomtest
