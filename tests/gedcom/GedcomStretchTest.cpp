// The check pass read in stretches by several threads against the same text read whole: every
// line, number, cross-reference, count, message and progress step must be the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/gedcom/GedcomFixture.h"

namespace gedcomtest {
namespace {

// What a check pass leaves, with views as offsets into the text and relation ids counted from the
// run's first (each run draws new ones).
struct Checked {
  // In order: level, type, offset and length of the value, of the pointer and of the tag text, the
  // two dates, the number, the record flag and the date remarks. Check fills the tuple in this
  // same order, so a new member has to be added in both places.
  std::vector<std::tuple<uint32_t, int, int64_t, size_t, int64_t, size_t, int64_t, size_t, uint32_t, uint32_t,
                         int64_t, bool, int>>
      lines;
  std::vector<std::tuple<uint32_t, int64_t, bool>> records;  // line, number, defined of each record's entry
  std::vector<uint32_t> counts;
  std::vector<uint32_t> indi, fam, progress;
  std::vector<std::pair<std::string, int>> log;
  std::u16string read;  // the text up to where the reading ended, as the pass left it
  bool atEof = false;

  // The defaulted comparison takes in every member, so a field added to the struct is compared
  // without further work.
  bool operator==(const Checked&) const = default;
};

// Each check uses a reader of its own on a copy of its own, while the fixture's tree is shared by
// all checks in a test. Numbers drawn from that tree therefore move on from one check to the next
// and have to be made relative before comparing.
class StretchTest : public ReaderTest {
 protected:
  // Checks a copy of `text` with stretches of `stretch` characters.
  Checked Check(const std::u16string& text, uint32_t stretch, int encoding = teUtf8NoBom) {
    // The views in the reader's lines point into this buffer and the pass may change it, so every
    // run starts from a fresh copy, declared before the reader so that it outlives it.
    std::u16string copy = text;
    Gedcom reader;
    Checked out;
    reader.OnLog = [&](const UnicodeString& t, int level) { out.log.push_back({t.ToUtf8(), level}); };
    reader.OnProgress = [&](uint32_t, uint32_t position) { out.progress.push_back(position); };
    reader.SetText(copy.data(), static_cast<uint32_t>(copy.size()), encoding);
    reader.Tree = tree.get();
    // Person numbers start at 1 in every run and can be compared as they are, unlike family
    // numbers.
    reader.NextPersonNo = 1;
    reader.StretchChars = stretch;
    reader.CheckCharacterSet();
    reader.CheckFile();
    const char16_t* base = copy.data();
    // A view without data gives -1, which keeps it apart from an empty view at the start of the
    // text, whose offset is 0.
    const auto at = [base](std::u16string_view v) { return v.data() ? v.data() - base : int64_t(-1); };
    int64_t firstFamily = -1;
    for (uint32_t i = 0; i < reader.Lines.size(); ++i) {
      const GedcomLine l = reader.Lines[i];
      int64_t number = l.Number;
      if (l.IsRecord && l.Type == rkFam) {
        // The first family record met in line order is the base: numbers 7 and 8 in one run and 9
        // and 10 in the next both become 0 and 1.
        if (firstFamily < 0) firstFamily = number;
        number -= firstFamily;
      }
      out.lines.emplace_back(l.Level, l.Type, at(l.Value), l.Value.size(), at(l.Pointer), l.Pointer.size(),
                             at(l.TagText), l.TagText.size(), l.Date1, l.Date2, number, l.IsRecord, l.DateRemarks);
      if (l.IsRecord) {
        // The tag text of a record line is its cross-reference. Two records with the same one
        // reach the same entry, whose line then tells which of them it stands for.
        const Xreference& x = reader.Xrefs.at(l.TagText);
        out.records.emplace_back(x.Line, l.Type == rkFam ? x.Number - firstFamily : x.Number, x.Defined);
      }
    }
    out.counts = {reader.PersonCount, reader.FamilyCount, reader.NoteCount, reader.SourceCount, reader.MediaCount,
                  reader.LinkCount,   reader.HeadIndex,   reader.Position,  static_cast<uint32_t>(reader.Xrefs.size())};
    out.indi = reader.IndiLines;
    out.fam = reader.FamLines;
    out.read = copy.substr(0, reader.Position);
    out.atEof = reader.AtEof;
    return out;
  }

  // The text read whole, then in stretches of several sizes, down to one per level-0 line.
  void ExpectSameInStretches(const std::u16string& text, const std::string& name) {
    // A stretch of UINT32_MAX characters is longer than any text used here, so this run is never
    // divided and serves as the reference.
    const Checked whole = Check(text, UINT32_MAX);
    for (uint32_t stretch : {1u, 2u, 7u, 40u, 300u}) {
      // Comparing inside EXPECT_TRUE keeps a failure short: the case name and the stretch size are
      // shown and not the contents of both results.
      EXPECT_TRUE(Check(text, stretch) == whole) << name << ", stretches of " << stretch;
    }
  }
};

// The part is repeated unchanged, so a cross-reference in it is a duplicate in every copy after
// the first.
std::string Repeat(const std::string& part, int times) {
  std::string body;
  for (int i = 0; i < times; ++i) body += part;
  return body;
}

TEST_F(StretchTest, EdgeCasesReadInStretchesAsWhole) {
  // Added behind the trailer that File writes, so that this second @F1@ lies in text after the end
  // of the records.
  const std::u16string family = U("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n").ToU16();
  // With the smallest stretches, a duplicate, a repeated unknown tag or a family member can lie in
  // another stretch than the line it belongs with. Cases not built with File spell out their
  // header to control the line ends.
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"header and trailer only", File("")},
      {"one record", File("0 @I1@ INDI\r\n")},
      {"no final line end", u"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan\n0 @I2@ INDI\n1 NAME Piet"},
      {"CR only", u"0 HEAD\r1 CHAR UTF-8\r0 @I1@ INDI\r1 NAME A\r0 @I2@ INDI\r1 SEX M\r0 TRLR\r"},
      {"LF only", u"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 SEX M\n0 TRLR\n"},
      {"blank, empty and zero lines", u"\n0 HEAD\r\n1 CHAR UTF-8\r\n\r\n\n   \r\n0 @I1@ INDI\r\n" +
                                          std::u16string(3, u'\0') + u"1 NAME A\r\r\n\t\n0 @I2@ INDI\r\n\0\r\n0 TRLR"},
      {"a leading line end before a level-0 line", u"\n0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n0 TRLR\n"},
      {"errors, empty and unknown tags in every stretch",
       File("0 @I1@ INDI\r\n1 \r\nX NAME\r\n1 _OWN a\r\n0 @I2@ INDI\r\n1 _OWN b\r\n1 _OTHER\r\n0 @X1@ _THING\r\n"
            "0 @I3@ NAME Jan\r\n1\r\n0 @I4@ INDI\r\n1 _OTHER\r\n2147483648 NAME x\r\n0 @I5@ INDI\r\n1 _OWN c\r\n")},
      {"duplicate cross-references in other stretches",
       File("0 @I1@ INDI\r\n1 NAME Eerste\r\n0 @I2@ INDI\r\n0 @I1@ INDI\r\n1 NAME Tweede\r\n0 @F1@ FAM\r\n"
            "0 @F1@ FAM\r\n0 @i1@ indi\r\n")},
      {"a family's members before and after other records",
       File("1 CHIL @I9@\r\n0 @I1@ INDI\r\n1 HUSB @I1@\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 @N1@ NOTE x\r\n"
            "1 WIFE @I2@\r\n0 @S1@ SOUR\r\n1 CHIL @I3@\r\n0 @I2@ INDI\r\n1 CHIL @I4@\r\n0 @F2@ FAM\r\n"
            "1 WIFE @I2@\r\n0 @F3@ FAM\r\n0 @I3@ INDI\r\n1 HUSB @I1@\r\n1 CHIL @I2@\r\n") +
           family},
      {"values, escapes, dates, far and deep lines",
       File("0 @N1@ NOTE @@home@@ @@@@\r\n1 CONC  met spatie\r\n1 CONT @Thuis@ en weg\r\n0 @I1@ INDI\r\n"
            "1 BIRT\r\n2 DATE @#DJULIAN@ 2 FEB 1700\r\n2 _DATE 1 JAN 1900\r\n0 @I2@ INDI\r\n1 DEAT\r\n"
            "2 DATE ABT 1708/9\r\n99999 NOTE diep\r\n0 @S1@ SOUR\r\n1 NOTE @N1@\r\n1 TEXT" +
            std::string(70000, ' ') + "ver\r\n0 @I3@ INDI\r\n1 " + std::string(300, 'a') + " v\r\n")},
      {"text after the trailer", File("0 @I1@ INDI\r\n") + u"0 @I2@ INDI\r\n1 NAME na\r\n0 @F1@ FAM\r\n"},
      {"many records", File(Repeat("0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n"
                                         "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 CHIL @I2@\r\n1 _X y\r\n",
                                         200))},
  };
  for (const auto& c : cases) ExpectSameInStretches(c.text, c.name);
}

TEST_F(StretchTest, ProgressOfAStretchedReadIsThatOfTheWholeRead) {
  // One copy of the part is 13 + 21 + 8 + 19 = 61 characters, so 8000 copies make 488000, above
  // the 393216 asserted below.
  const std::u16string text =
      File(Repeat("0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n", 8000));
  ASSERT_GT(text.size(), 6u * 65536);
  const Checked whole = Check(text, UINT32_MAX);
  // Stretches of 20000 do not divide 65536 evenly, so the progress marks fall inside stretches and
  // not on their borders.
  const Checked stretched = Check(text, 20000);
  EXPECT_EQ(stretched.progress, whole.progress);
  // One step for each full 65536 characters and one more: 488000 characters with a short header
  // and trailer hold 7 full blocks, which gives 8 steps.
  EXPECT_EQ(whole.progress.size(), 1 + text.size() / 65536);
  EXPECT_TRUE(stretched == whole);
}

TEST_F(StretchTest, SampleFilesReadInStretchesAsWhole) {
  const std::vector<std::filesystem::path> files = SampleGedcomFiles();
  if (files.empty()) GTEST_SKIP() << "no sample files";
  for (const std::filesystem::path& path : files) {
    // SampleText sets the encoding that belongs to the file, and both ways of reading must be
    // given the same one.
    int encoding = -1;
    const std::u16string copy = SampleText(path, encoding);
    ASSERT_FALSE(copy.empty()) << path;
    const Checked whole = Check(copy, UINT32_MAX, encoding);
    for (uint32_t stretch : {1u, 500u, 4096u}) {
      EXPECT_TRUE(Check(copy, stretch, encoding) == whole) << path << ", stretches of " << stretch;
    }
  }
  // Having no samples skips the test, but a set of fewer than ten fails it, so an incomplete
  // folder does not pass unnoticed.
  EXPECT_GE(files.size(), 10u);
}

// A stop asked while the stretches are taken in keeps the lines of those taken, as a prefix of the
// whole reading, and the run ends without an error.
TEST_F(StretchTest, AStopBetweenStretchesKeepsTheLinesTakenIn) {
  // Each person takes 25 characters, 7500 in all, so stretches of 100 leave many still to be taken
  // in when the stop comes.
  const std::u16string text = File(Repeat("0 @I1@ INDI\r\n1 NAME Jan\r\n", 300));
  std::u16string whole = text;
  reader.SetText(whole.data(), static_cast<uint32_t>(whole.size()), teUtf8NoBom);
  reader.Tree = tree.get();
  reader.NextPersonNo = 1;
  reader.CheckCharacterSet();
  reader.CheckFile();
  const size_t all = reader.Lines.size();

  std::u16string copy = text;
  Gedcom stopped;
  stopped.SetText(copy.data(), static_cast<uint32_t>(copy.size()), teUtf8NoBom);
  stopped.Tree = tree.get();
  stopped.NextPersonNo = 1;
  stopped.StretchChars = 100;
  // The first call already asks for the stop. It has to be set before CheckFile, which is where
  // the stop must take effect.
  stopped.ProcessMessages = [&] { stopped.SetState(2); };
  stopped.SetState(1);
  stopped.CheckCharacterSet();
  stopped.CheckFile();
  // Without this check an empty result would pass as a prefix, and the loop below would compare
  // nothing.
  ASSERT_GT(stopped.Lines.size(), 0u);
  EXPECT_LT(stopped.Lines.size(), all);
  for (size_t i = 0; i < stopped.Lines.size(); ++i) EXPECT_EQ(stopped.Lines[i].TagText, reader.Lines[i].TagText);
  // The count and the list of person lines must cover the same stretches, also when the reading is
  // cut short.
  EXPECT_EQ(stopped.PersonCount, stopped.IndiLines.size());
  // The text has no families, so there are no links to count.
  EXPECT_EQ(stopped.LinkCount, 0u);
}

}  // namespace
}  // namespace gedcomtest
