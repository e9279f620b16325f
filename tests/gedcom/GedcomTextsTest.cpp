/*
 * Checks how notes, source citations, change stamps and other texts of a GEDCOM text are read and
 * stored in the tree's text pools. Most tests first run the check pass, which fills the lines and
 * cross-references that the reading methods depend on, then place the cursor with ReadAt and call
 * one method. The id it returns is turned back into text for comparison, and a following GetLine
 * shows where the cursor was left. The last test runs a whole import and looks at the stored
 * persons and facts.
 */
#include <gtest/gtest.h>

#include "core/TimeOfDay.h"
#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeTexts.h"

namespace gedcomtest {
namespace {

class TextsTest : public ReaderTest {
 protected:
  // Notes and sources have separate pools, so an id only has meaning together with its kind.
  UnicodeString Note(uint32_t id) const { return PoolText(tree.get(), orvfNotitie, id); }
  UnicodeString Source(uint32_t id) const { return PoolText(tree.get(), orvfBronTekst, id); }
};

TEST_F(TextsTest, NotesKeepTheirLineBreaksAndRecordsAreReadOnce) {
  Check(File("0 @I1@ INDI\r\n1 NOTE Eerste\r\n2 CONT tweede\r\n2 NOTE +bij\r\n2 SOUR weg\r\n1 NOTE @N1@\r\n1 SEX M\r\n"
             "0 @I2@ INDI\r\n1 NOTE @N1@\r\n1 NOTE @N9@\r\n0 @N1@ NOTE Gedeeld\r\n1 CONC e notitie\r\n"));
  ReadAt(u"NOTE");
  // The nested NOTE is joined on without a line break, unlike the CONT line, and the nested SOUR
  // is left out.
  EXPECT_EQ(Note(reader.Texts().ReadNote()), u"Eerste\r\ntweede+bij");
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.Pointer, u"@N1@");  // the reader gave back the line after the note
  const uint32_t shared = reader.Texts().ReadNote();
  EXPECT_EQ(Note(shared), u"Gedeelde notitie");
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"SEX");  // reading the record left the cursor where it was
  // Matches count from 0 and include the nested NOTE, so 3 is the @N1@ of the second person and 4
  // is @N9@.
  ReadAt(u"NOTE", 3);
  // A second read of the record would show a changed text.
  const GedcomLine record = reader.Lines[reader.Xrefs.at(u"@N1@").Line];
  // The offset of the value within Text finds the G of "Gedeeld". Reading the record again would
  // give "Xedeelde notitie" and not the id stored earlier.
  reader.Text[record.Value.data() - reader.Text] = u'X';
  EXPECT_EQ(reader.Texts().ReadNote(), shared);
  ReadAt(u"NOTE", 4);
  EXPECT_EQ(reader.Texts().ReadNote(), 0u);  // no such record
}

TEST_F(TextsTest, CitationsKeepEachFieldOnALabelledLineBesideTheSharedRecord) {
  Check(File("0 @I1@ INDI\r\n1 SOUR Doopboek\r\n2 PAGE blad 3\r\n2 NOTE met zegel\r\n2 QUAY 3\r\n"
             "1 SOUR @S1@\r\n2 PAGE p. 5\r\n2 DATA\r\n3 TEXT gedoopt\r\n1 SOUR @S1@\r\n1 SOUR @S1@\r\n2 PAGE p. 9\r\n"
             "0 @S1@ SOUR\r\n1 TITL Register\r\n1 AUTH Kerk\r\n1 REPO @R1@\r\n"));
  ReadAt(u"SOUR", 1);
  EXPECT_EQ(Source(reader.Texts().ReadSource()), u"Doopboek\r\nPAGE: blad 3\r\nNOTE: met zegel\r\nQUAY: 3");
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.Pointer, u"@S1@");
  // The fields of the record come first and those of the citation after them. A TEXT below DATA
  // gets both tags in its label.
  EXPECT_EQ(Source(reader.Texts().ReadSource()), u"TITL: Register\r\nAUTH: Kerk\r\nPAGE: p. 5\r\nDATA TEXT: gedoopt");
  ASSERT_TRUE(reader.GetLine());
  const uint32_t record = reader.Texts().ReadSource();
  EXPECT_EQ(Source(record), u"TITL: Register\r\nAUTH: Kerk");  // a REPO without its record adds nothing
  EXPECT_EQ(reader.Xrefs.at(u"@S1@").SourceId, record);
  ASSERT_TRUE(reader.GetLine());
  // The record's stored text is not extended by a citation: the page 5 of the earlier one does not
  // turn up here.
  EXPECT_EQ(Source(reader.Texts().ReadSource()), u"TITL: Register\r\nAUTH: Kerk\r\nPAGE: p. 9");
}

TEST_F(TextsTest, AppendsAddALineEach) {
  Check(File(""));
  TxtFile<char16_t>* notes = tree->GetTextPool(orvfNotitie);
  // Id 0 means there is no text yet, so a new one is started. The blank after "Amsterdam" is cut.
  const uint32_t first = reader.Notes().AppendLabelled(notes, 0, u"Amsterdam ", u"Plaats: ");
  EXPECT_EQ(Note(first), u"Plaats: Amsterdam");
  const uint32_t added = notes->WriteString(u"tweede", true);
  EXPECT_EQ(Note(reader.Notes().AppendText(notes, first, added, u"- ")), u"Plaats: Amsterdam\r\n- tweede");
  // With nothing to append to, the added text stands alone, without a line break before it.
  EXPECT_EQ(Note(reader.Notes().AppendText(notes, 0, added, UnicodeString())), u"tweede");
}

TEST_F(TextsTest, ChangeStampAndSkippedRecords) {
  Check(File("0 @I1@ INDI\r\n1 CHAN\r\n2 DATE 20 Jun 2000\r\n3 TIME 1:09:48\r\n2 NOTE x\r\n1 SEX F\r\n"
             "0 @R1@ REPO\r\n1 NAME Archief\r\n0 @I2@ INDI\r\n"));
  ReadAt(u"CHAN");
  uint32_t date = 0;
  uint32_t time = 0;
  reader.Texts().ReadChange(date, time);
  EXPECT_EQ(date, PackedDate(20, 6, 2000).GetValue());
  EXPECT_EQ(time, objTime(u"1:09:48").GetValue());
  // The NOTE below CHAN is passed over as well, so the next line is the one after the whole
  // structure.
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"SEX");
  ReadAt(u"@R1@");
  reader.ReadRecord();
  ASSERT_TRUE(reader.GetLine());
  EXPECT_EQ(reader.Current.TagText, u"@I2@");
}

}  // namespace
}  // namespace gedcomtest

namespace gedcomtest {
namespace {

// Notes, sources, material titles and titles keep the spelling of the file; a value list (places)
// takes a text that differs in case only as the one it holds.
TEST_F(ReaderTest, FreeTextsKeepTheirSpellingWhileValueListsFollowTheirCaseRule) {
  ASSERT_TRUE(Import(File("0 @I1@ INDI\r\n1 NOTE King Of Kent\r\n1 TITL King Of Kent\r\n1 BIRT\r\n2 PLAC Leiden\r\n"
                          "0 @I2@ INDI\r\n1 NOTE KIng Of Kent\r\n1 TITL KIng Of Kent\r\n1 BIRT\r\n2 PLAC LEIDEN\r\n")));
  const PERSOON_REC* first = tree->Personen().FindPersoonInLijst(1);
  const PERSOON_REC* second = tree->Personen().FindPersoonInLijst(2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(PoolString(orvfNotitie, first->Note), "King Of Kent");
  EXPECT_EQ(PoolString(orvfNotitie, second->Note), "KIng Of Kent");
  std::vector<FEIT> facts;
  // The title is the one fact expected for this person. The birth is not in the list; its place is
  // read from the person record below.
  tree->Feiten().GetFactsUnfiltered(2, ObjectSoort::Persoon, facts, -1, false);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(PoolString(orvfTitel, facts[0].Value), "KIng Of Kent");
  // Equal ids show that LEIDEN was not stored a second time; the spelling that came first stays.
  EXPECT_EQ(second->BirthPlace, first->BirthPlace);
  EXPECT_EQ(PoolString(orvfPlaats, second->BirthPlace), "Leiden");
}

}  // namespace
}  // namespace gedcomtest
