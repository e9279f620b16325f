/*
 * Writes the GEDCOM header with a writer that has no tree, and compares the lines with what the
 * user preferences, the clock and the export settings should give. The preferences and the fixed
 * clock are shared by the whole process, so the fixture sets them before each test and clears them
 * afterwards. WriteHeader also writes the submitter record as its last part, which is why the
 * address and contact tests go through the same call. The last test feeds a header and trailer to
 * the program's own reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "platform/runtime/Clock.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/gedcom/GedcomExportFixture.h"
#include "tests/gedcom/GedcomFixture.h"

namespace {

using Want = std::vector<std::string>;
using nsOrvelinSettings::PreferencesUser;

class ExportHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Single digits in the date and time show the padding: the day is written as 9, the time as
    // 07:05:04.
    Clock::SetFixedNow({2026, 3, 9, 7, 5, 4});
    PreferencesUser = {};
    writer.Settings.CharacterSet = 4;
    writer.Settings.ExportNonStandardTags = true;
  }
  void TearDown() override {
    Clock::ClearFixedNow();
    PreferencesUser = {};
  }
  Want Header() {
    writer.Buffer.clear();
    writer.HeaderWriter().WriteHeader();
    return gedcomtest::PhysicalLines(writer.Buffer);
  }
  // The lines of the submitter record, after its first line.
  Want Submitter() {
    // The submitter record closes the header output, so everything after its first line belongs to
    // it. A missing record gives an empty list, which fails the comparison.
    const Want lines = Header();
    const auto record = std::find(lines.begin(), lines.end(), "0 @U1@ SUBM");
    return record == lines.end() ? Want{} : Want(record + 1, lines.end());
  }

  GedcomExport writer;
};

TEST_F(ExportHeader, WithoutUserData) {
  const Want lines = Header();
  // Asserted and not just expected, because lines[2] is read right after it.
  ASSERT_EQ(lines.size(), 15u);
  // Major and minor of the build's version.
  const std::string version = lines[2].substr(std::min<size_t>(7, lines[2].size()));
  EXPECT_EQ(lines[2].rfind("2 VERS ", 0), 0u);
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 1) << lines[2];
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << lines[2];
  // The version changes with the build, so its line is checked by form above and then taken over
  // as it is.
  const Want expected = {
      "0 HEAD", "1 SOUR ORVELIN", lines[2], "2 NAME Orvelin", "2 CORP Orvelin", "3 ADDR https://www.orvelin.nl",
      "1 DATE 9 MAR 2026", "2 TIME 07:05:04", "1 SUBM @U1@", "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED",
      "1 CHAR UTF-8", "0 @U1@ SUBM", "1 NAME Unknown",
  };
  EXPECT_EQ(lines, expected);
}

// The first part that is filled in takes the ADDR line and the others follow as CONT. Zip and
// place share one line, joined by a space when both are there, and without any part there is no
// ADDR at all.
TEST_F(ExportHeader, SubmitterAddress) {
  const struct {
    const char *street, *zip, *place, *county, *land;
    Want expected;
  } cases[] = {
      {"", "", "Delft", "", "", {"1 ADDR Delft"}},
      {"", "2611 AA", "", "", "", {"1 ADDR 2611 AA"}},
      {"Markt 1", "2611 AA", "Delft", "", "", {"1 ADDR Markt 1", "2 CONT 2611 AA Delft"}},
      {"", "", "", "Zuid-Holland", "Nederland", {"1 ADDR Zuid-Holland", "2 CONT Nederland"}},
      {"", "", "", "", "", {}},
  };
  for (const auto& c : cases) {
    PreferencesUser = {};
    PreferencesUser.Name = u"Jan";
    PreferencesUser.Street = UnicodeString::FromUtf8(c.street);
    PreferencesUser.Zip = UnicodeString::FromUtf8(c.zip);
    PreferencesUser.Place = UnicodeString::FromUtf8(c.place);
    PreferencesUser.County = UnicodeString::FromUtf8(c.county);
    PreferencesUser.Land = UnicodeString::FromUtf8(c.land);
    Want expected = {"1 NAME Jan"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Submitter(), expected) << c.street << c.zip << c.place << c.county << c.land;
  }
}

TEST_F(ExportHeader, ContactLinesDoubleAtSignsAndOwnTagsFollowTheSetting) {
  PreferencesUser.Name = u"Jan@Thuis";
  PreferencesUser.Telephone = u"015-1234567";
  PreferencesUser.Fax = u"015-7654321";
  PreferencesUser.Email = u"jan@example.nl";
  PreferencesUser.WWW = u"https://example.nl";
  EXPECT_EQ(Submitter(), (Want{"1 NAME Jan@@Thuis", "1 PHON 015-1234567", "1 _FAX 015-7654321",
                               "1 _EMAI jan@@example.nl", "1 _WWW https://example.nl"}));
  writer.Settings.ExportNonStandardTags = false;
  EXPECT_EQ(Submitter(), (Want{"1 NAME Jan@@Thuis", "1 PHON 015-1234567"}));
}

TEST_F(ExportHeader, CharacterSetNames) {
  // Indexed by the CharacterSet setting; 3 and 4 share a name, and so do 5 and 6.
  const char* names[] = {"1 CHAR ASCII", "1 CHAR ANSEL", "1 CHAR ANSI", "1 CHAR UTF-8",
                         "1 CHAR UTF-8", "1 CHAR UNICODE", "1 CHAR UNICODE"};
  for (int set = 0; set <= 6; ++set) {
    writer.Settings.CharacterSet = set;
    writer.Buffer.clear();
    writer.HeaderWriter().WriteHeader();
    // A second writer encodes the expected line in the same character set, so the bytes can be
    // compared even where a character takes more than one. The line ends around it make sure that
    // the whole line matches.
    GedcomExport plain;
    plain.Settings.CharacterSet = set;
    plain.WriteEncoded(UnicodeString::FromUtf8(std::string("\r\n") + names[set] + "\r\n"));
    EXPECT_NE(writer.Buffer.find(plain.Buffer), std::string::npos) << set;
  }
  // One past the last known setting: the CHAR line is left out.
  writer.Settings.CharacterSet = 7;
  const Want lines = Header();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("1 CHAR", 0) == 0; }), 0);
}

using HeaderReadBack = gedcomtest::ReaderTest;

// The reader takes the header and passes over the submitter record without a complaint.
TEST_F(HeaderReadBack, OwnReaderTakesTheHeader) {
  // This fixture is the reader's, so the shared preferences are cleared here and again at the end.
  PreferencesUser = {};
  PreferencesUser.Name = u"Jan";
  PreferencesUser.Street = u"Markt 1";
  PreferencesUser.Email = u"jan@example.nl";
  GedcomExport writer;
  writer.Settings.CharacterSet = 4;
  writer.Settings.ExportNonStandardTags = true;
  writer.HeaderWriter().WriteHeader();
  writer.HeaderWriter().WriteTrailer();
  // Character set 4 makes the buffer UTF-8, which is why it can be decoded this way before the
  // import.
  ASSERT_TRUE(Import(UnicodeString::FromUtf8(writer.Buffer).ToU16()));
  for (const auto& [text, level] : log) EXPECT_NE(level, 1) << text;
  PreferencesUser = {};
}

}  // namespace
