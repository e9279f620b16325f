#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "core/Memory.h"
#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {
namespace {

class CheckTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    reader.NextPersonNo = 1;
  }
};

TEST_F(CheckTest, CountsRecordsNumbersThemAndReservesTheirLinks) {
  const uint32_t before = tree->Relaties().Links().Count();
  Check(File("0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n0 @I2@ INDI\r\n0 @I3@ INDI\r\n0 @I4@ INDI\r\n"
             "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n1 NOTE a\r\n"
             "0 @F2@ FAM\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n0 @N1@ NOTE Losse notitie\r\n0 @U1@ SUBM\r\n"));
  EXPECT_EQ(reader.PersonCount, 4u);
  EXPECT_EQ(reader.FamilyCount, 2u);
  EXPECT_EQ(reader.NoteCount, 2u);  // the family's own note and the note record
  EXPECT_EQ(reader.LinkCount, 12u);  // 2 x 2 per parent of two children and 2 for the couple; then 2
  EXPECT_EQ(reader.RelationPos, before);
  EXPECT_EQ(tree->Relaties().Links().Count(), before + 12);
  EXPECT_TRUE(Logged("Koppelingen: 6", 0));
  EXPECT_TRUE(Logged("Personen: 4", 0));
  ASSERT_EQ(reader.IndiLines.size(), 4u);
  EXPECT_EQ(reader.Lines[reader.IndiLines[3]].Number, 4u);
  EXPECT_EQ(reader.Lines[reader.IndiLines[3]].Type, rkIndi);
  EXPECT_EQ(reader.Xrefs.at(u"@I2@").Number, 2u);
  const uint32_t f1 = reader.Xrefs.at(u"@F1@").Number;
  EXPECT_NE(f1, 0u);
  EXPECT_NE(reader.Xrefs.at(u"@F2@").Number, f1);
  EXPECT_EQ(reader.HeadIndex, 0u);
  EXPECT_EQ(reader.HandlerOf(reader.Lines[reader.Xrefs.at(u"@U1@").Line]), ghSkipRecord);
  EXPECT_EQ(LineWithTag(u"HUSB").Pointer, u"@I1@");
  EXPECT_EQ(LineWithTag(u"HUSB").Value, u"");
  EXPECT_TRUE(LineWithTag(u"HUSB").HasValue());
  EXPECT_FALSE(reader.Lines[reader.IndiLines[0]].HasValue());
}

TEST_F(CheckTest, StructuralErrorsAndUnknownTagsAreReportedAndTheRunGoesOn) {
  Check(u"\r\n" + File("1 \r\n0 @I1@ INDI\r\n   \r\n1 _MYOWNTAG x\r\n1 _MYOWNTAG y\r\nX NAME\r\n"
                       "0 @I2@ NAME Jan\r\n0 @X1@ _THING\r\n1\r\n1 NAME /Laatste/\r\n"));
  EXPECT_EQ(CountLogged("GEDCOM-structuur onjuist op regel "), 3);
  EXPECT_TRUE(Logged("GEDCOM-structuur onjuist op regel 1", 1));  // the leading empty line
  EXPECT_EQ(reader.Lines[0].TagText, u"HEAD");
  EXPECT_TRUE(Logged("Regel 4 is leeg", 1));  // "1 " after HEAD, SOUR and CHAR
  EXPECT_TRUE(Logged("Onbekende tag _MYOWNTAG op regel 7", 1));  // the blank line took number 6
  EXPECT_EQ(CountLogged("Onbekende tag _MYOWNTAG"), 1);
  EXPECT_TRUE(Logged("Onbekende tag _THING op regel 9", 1));  // the record's tag, not its cross-reference
  EXPECT_EQ(reader.Lines[8].Type, ttNone);
  EXPECT_EQ(reader.PersonCount, 1u);  // "0 @I2@ NAME" is no record
  EXPECT_EQ(LineWithTag(u"NAME").Value, u"/Laatste/");
  EXPECT_EQ(reader.Lines.back().Type, ttTRLR);
}

TEST_F(CheckTest, TagsAndPointersMatchWhateverTheirCaseAndTrailerEndsTheFile) {
  Check(File("0 @i1@ indi\r\n1 name Jan\r\n1 famc @f1@\r\n0 @F1@ fam\r\n1 _comm note\r\n1 _titl3 heer\r\n") +
        u"0 @I9@ INDI\r\n");
  EXPECT_EQ(LineWithTag(u"NAME").Type, ttNAME);
  EXPECT_EQ(LineWithTag(u"FAMC").Pointer, u"@F1@");
  EXPECT_TRUE(reader.Xrefs.at(u"@F1@").Defined);
  EXPECT_EQ(reader.Xrefs.at(u"@F1@").Kind, rkFam);  // the kind of its record line
  EXPECT_EQ(reader.Xrefs.at(u"@I1@").Kind, rkIndi);
  EXPECT_EQ(LineWithTag(u"_COMM").Type, ttNOTE);
  EXPECT_EQ(reader.NoteCount, 1u);
  EXPECT_EQ(LineWithTag(u"_TITL3").Type, ttTITL);
  EXPECT_EQ(reader.PersonCount, 1u);  // nothing after TRLR is read
}

TEST_F(CheckTest, ValuesEscapesAndCalendarEscapes) {
  Check(File("0 @N1@ NOTE @@home@@ @@@@\r\n1 CONC  met spatie\r\n1 CONT\r\n1 CONT @Thuis@ en weg\r\n0 @I1@ INDI\r\n1 BIRT\r\n"
             "2 DATE @#DGREGORIAN@ 1 JAN 1900\r\n1 DEAT\r\n2 DATE @#DJULIAN@ 2 FEB 1700\r\n1 NOTE @no pointer\r\n"
             "1 NOTE @N1@\r\n1 SOUR @@S1@\r\n"));
  const GedcomLine note = reader.Lines[reader.Xrefs.at(u"@N1@").Line];
  EXPECT_FALSE(note.HasPointer());
  EXPECT_EQ(note.Value, u"@home@ @@");
  EXPECT_EQ(LineWithTag(u"CONC").Value, u" met spatie");
  EXPECT_FALSE(LineWithTag(u"CONT").HasValue());
  EXPECT_EQ(LineWithTag(u"CONT", 1).Value, u"@Thuis@ en weg");  // continued text is never a pointer
  EXPECT_EQ(LineWithTag(u"DATE").Value, u"@#DGREGORIAN@ 1 JAN 1900");
  EXPECT_EQ(LineWithTag(u"DATE").Date1, PackedDate(1, 1, 1900).GetValue());
  // A Julian date is held as written, and said not to be held whole, so that its text is kept.
  EXPECT_EQ(LineWithTag(u"DATE", 1).Date1, PackedDate(2, 2, 1700).GetValue());
  EXPECT_NE(LineWithTag(u"DATE", 1).DateRemarks & Gedcom::kDateNotHeld, 0);
  EXPECT_EQ(LineWithTag(u"NOTE", 0).Value, u"@no pointer");
  EXPECT_EQ(LineWithTag(u"NOTE", 1).Pointer, u"@N1@");
  EXPECT_FALSE(LineWithTag(u"SOUR", 1).HasPointer());
  EXPECT_EQ(LineWithTag(u"SOUR", 1).Value, u"@S1@");
}

TEST_F(CheckTest, LineEndsOfEveryKind) {
  Check(u"0 HEAD\r1 CHAR UTF-8\n0 @I1@ INDI\r\n\r\n\n1 NAME A\r\r1 SEX M\n0 TRLR");
  EXPECT_EQ(reader.Lines.size(), 6u);
  EXPECT_EQ(LineWithTag(u"SEX").Value, u"M");
  EXPECT_EQ(CountLogged("GEDCOM-structuur"), 0);
}

// Zero characters between lines, tabs as delimiters, a tag over the token limit (its next character
// is taken as the delimiter), levels of more than two digits, and a last line without an end.
TEST_F(CheckTest, LimitsOfTheLineScanner) {
  Check(u"0 HEAD\n1 CHAR UTF-8\n" + std::u16string(2, u'\0') + u"1\tNAME\tJan \n1 " + std::u16string(255, u'a') +
        u" v\n2147483648 NAME x\n" + std::u16string(30, u'0') + u"2 SEX M\n02 SEX V\n1 NAME Piet");
  ASSERT_EQ(reader.Lines.size(), 6u);
  EXPECT_EQ(reader.Lines[2].Value, u"Jan ");
  EXPECT_EQ(reader.Lines[3].TagText, std::u16string(254, u'A'));
  EXPECT_EQ(reader.Lines[3].Value, u"v");
  EXPECT_EQ(CountLogged("Regel 5: het niveau past niet"), 1);  // the zeros go with it
  EXPECT_EQ(reader.Lines[4].Level, 2u);  // two digits, the first a zero
  EXPECT_EQ(reader.Lines[4].Value, u"V");
  EXPECT_EQ(reader.Lines[5].Value, u"Piet");
  EXPECT_EQ(reader.Position, reader.Length);
}

// A level of more than two digits, or more than one deeper than the line before, skips its line
// and every line after it that does not fit either, with one message; the next line that fits
// is read again.
TEST_F(CheckTest, LevelsThatDoNotFitSkipTheirStructure) {
  struct Case {
    const char* body;
    const char* kept;  // the tags of the lines kept after the header, with a blank after each
  };
  const Case cases[] = {
      {"0 @I1@ INDI\r\n1 BIRT\r\n444444442 PLAC Bordeaux\r\n2 DATE 1900\r\n", "@I1@ BIRT DATE "},
      {"0 @I1@ INDI\r\n1 BIRT\r\n2000000000 PLAC A\r\n2000000001 MAP\r\n1 SEX M\r\n", "@I1@ BIRT SEX "},
      {"0 @I1@ INDI\r\n1 BIRT\r\n3 DATE 1900\r\n4 TIME 12:00\r\n2 PLAC A\r\n", "@I1@ BIRT PLAC "},
      {"0 @I1@ INDI\r\n2 NAME A\r\n3 GIVN A\r\n1 NAME B\r\n", "@I1@ NAME "},
      {"0 @I1@ INDI\r\n1 NAME A\r\n2 GIVN A\r\n3 NOTE x\r\n4 CONC y\r\n99 X\r\n0 @I2@ INDI\r\n",
       "@I1@ NAME GIVN NOTE CONC @I2@ "},
  };
  for (const Case& c : cases) {
    std::u16string text = File(c.body);
    Gedcom fresh;
    int messages = 0;
    fresh.OnLog = [&](const UnicodeString& line, int) { messages += line.StartsWith(u"Regel "); };
    fresh.SetText(text.data(), static_cast<uint32_t>(text.size()), teUtf8NoBom);
    fresh.Tree = tree.get();
    fresh.CheckCharacterSet();
    fresh.CheckFile();
    std::string kept;
    for (uint32_t k = 3; k + 1 < fresh.Lines.size(); ++k) kept += UnicodeString(fresh.Lines[k].TagText).ToUtf8() + " ";
    EXPECT_EQ(kept, c.kept) << c.body;
    EXPECT_EQ(messages, 1) << c.body;
    EXPECT_EQ(fresh.Lines.back().Type, ttTRLR) << c.body;
  }
}

// The file of a few hundred bytes whose levels once sized the reader's memory: imported whole,
// the person with the lines that fit.
TEST_F(CheckTest, HugeLevelsCostNothing) {
  std::string body = "0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n";
  for (const char* level : {"444444442", "2000000000", "4294967296", "99"})
    body += std::string(level) + " PLAC Bordeaux\r\n" + level + " NOTE x\r\n";
  body += "1 DEAT\r\n2 PLAC Parijs\r\n";
  EXPECT_TRUE(Import(File(body)));
  EXPECT_EQ(CountLogged("Regel 8: het niveau past niet"), 1);
  EXPECT_EQ(CountLogged("Regel "), 1);
  EXPECT_EQ(tree->Personen().List().Count(), 1u);
  Check(File(body));
  EXPECT_EQ(LineWithTag(u"PLAC").Value, u"Parijs");
  EXPECT_EQ(LineWithTag(u"PLAC").Level, 2u);
}

TEST_F(CheckTest, DuplicateRecordsKeepTheirOwnNumbers) {
  Check(File("0 @I1@ INDI\r\n1 NAME Eerste\r\n0 @I1@ INDI\r\n1 NAME Tweede\r\n"));
  ASSERT_EQ(reader.IndiLines.size(), 2u);
  EXPECT_EQ(reader.Lines[reader.IndiLines[0]].Number, 1u);
  EXPECT_EQ(reader.Lines[reader.IndiLines[1]].Number, 2u);
  EXPECT_EQ(reader.Xrefs.at(u"@I1@").Number, 2u);  // pointers go to the later record
  EXPECT_EQ(CountLogged("Dubbele verwijzing @I1@ op regel 6"), 1);
}

TEST_F(CheckTest, ProgressIsReportedForEveryStepPassed) {
  std::string body;
  for (int i = 0; i < 9000; ++i) body += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Jan /Jansen/\r\n";
  std::vector<uint32_t> positions;
  reader.OnProgress = [&](uint32_t, uint32_t position) { positions.push_back(position); };
  Check(File(body));
  ASSERT_GT(reader.Length, 4u * 65536);
  EXPECT_EQ(positions.size(), 1 + reader.Length / 65536);
}

// "INDI" or "FAM" for a record line ("0 @X@ INDI", any case, blanks after it); else empty.
std::string RecordKind(const std::string& line) {
  if (line.rfind("0 @", 0) != 0) return {};
  const size_t end = line.find('@', 3);
  if (end == std::string::npos || end == 3 || end + 1 >= line.size() || line[end + 1] != ' ') return {};
  std::string kind = line.substr(end + 2);
  while (!kind.empty() && std::isspace(static_cast<unsigned char>(kind.back()))) kind.pop_back();
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind == "INDI" || kind == "FAM" ? kind : std::string();
}

// Files written by other programs: as many persons and families as INDI and FAM records, the
// whole run ends well and every person reaches the tree.
TEST_F(CheckTest, SampleFilesCountTheirRecords) {
  const std::vector<std::filesystem::path> files = SampleGedcomFiles();
  if (files.empty()) GTEST_SKIP() << "no sample files";
  for (const std::filesystem::path& path : files) {
    int encoding = -1;
    std::u16string copy = SampleText(path, encoding);
    ASSERT_FALSE(copy.empty()) << path;
    uint32_t indi = 0;
    uint32_t fam = 0;
    std::istringstream lines(UnicodeString(copy).ToUtf8());
    for (std::string line; std::getline(lines, line);) {
      const std::string kind = RecordKind(line);
      indi += kind == "INDI";
      fam += kind == "FAM";
    }
    Gedcom fresh;
    fresh.SetText(copy.data(), static_cast<uint32_t>(copy.size()), encoding);
    fresh.Tree = tree.get();
    fresh.NextPersonNo = 1;
    fresh.CheckCharacterSet();
    fresh.CheckFile();
    EXPECT_EQ(fresh.PersonCount, indi) << path;
    EXPECT_EQ(fresh.FamilyCount, fam) << path;
    // The whole run takes the file as well.
    uint32_t count = 0;
    char16_t* text = ReadTextFileInBuffer(U(path.string()), count, encoding);
    Gedcom run;
    run.SetText(text, count, encoding);
    const uint32_t before = tree->Personen().List().Count();
    EXPECT_TRUE(run.Import(tree.get(), nullptr, nullptr, nullptr, tree->Personen().List().GetNieuwNummer())) << path;
    EXPECT_EQ(tree->Personen().List().Count(), before + indi) << path;
    EXPECT_TRUE(tree->Personen().List().IsConsistent()) << path;
    MemFree(text);
  }
  EXPECT_GE(files.size(), 10u);
}

}  // namespace
}  // namespace gedcomtest
