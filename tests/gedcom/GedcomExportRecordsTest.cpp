/*
 * Checks the writer's smaller parts one at a time: second spellings, material objects with their
 * file copies, source and note records, and the trailer. LinesOf runs one write call and returns
 * the lines it produced, which are compared with the full list expected. Settings are changed on
 * the writer between calls and act on the next one. Sources and notes are first put in the
 * writer's own collections, and writing their records empties these again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/GedcomExport.h"
#include "platform/runtime/FileSystem.h"
#include "tests/gedcom/GedcomExportFixture.h"

namespace {

using Want = std::vector<std::string>;
using ExportRecords = gedcomtest::ExportTest;

TEST_F(ExportRecords, AliasLinesOnlyForLinkedTexts) {
  TxtFile<char16_t>* places = tree->GetTextPool(orvfPlaats);
  const orvf pool = orvfPlaats;
  const uint32_t haag = Text(orvfPlaats, "'s-Gravenhage");
  const uint32_t alias = Text(orvfPlaats, "Den Haag @ ZH");
  const uint32_t plain = Text(orvfPlaats, "Delft");
  ASSERT_TRUE(places->SetLink(haag, alias, false));
  // The line carries the linked text, not the text asked for, and its @ is doubled. No link, text
  // number 0 or own tags switched off each give no line at all.
  EXPECT_EQ(LinesOf([&] { writer->TextWriter().WriteAsTag(3, tt_PLACAS, haag, pool); }),
            Want{"3 _PLACAS Den Haag @@ ZH"});
  EXPECT_EQ(LinesOf([&] { writer->TextWriter().WriteAsTag(3, tt_PLACAS, plain, pool); }), Want{});
  EXPECT_EQ(LinesOf([&] { writer->TextWriter().WriteAsTag(3, tt_PLACAS, 0, pool); }), Want{});
  writer->Settings.ExportNonStandardTags = false;
  EXPECT_EQ(LinesOf([&] { writer->TextWriter().WriteAsTag(3, tt_PLACAS, haag, pool); }), Want{});
}

TEST_F(ExportRecords, ObjectLines) {
  ARCHIVE picture(1);
  picture.Path = Text(orvfMateriaalTekst, "foto/Jan.jpg");
  picture.Description = Text(orvfMateriaalTekst, "Jan @ huis[* geheim*]");
  picture.SetPublish(true);
  const uint32_t alias = Text(orvfMateriaalTekst, "Jan thuis");
  ASSERT_TRUE(tree->GetTextPool(orvfMateriaalTekst)->SetLink(picture.Description, alias, false));
  // The protected part is cut from the title, though the link was made on the full text, so the
  // second spelling is still found.
  EXPECT_EQ(LinesOf([&] { writer->ObjectWriter().WriteObject(picture); }),
            (Want{"1 OBJE", "2 FORM jpg", "2 FILE foto/Jan.jpg", "2 TITL Jan @@ huis", "3 _TITLAS Jan thuis", "2 _ORDER 0"}));

  ARCHIVE scan(2);
  scan.Path = Text(orvfMateriaalTekst, "akte");
  scan.Volgorde = 7;
  // Without an extension FORM stands bare. This item was not set to be published, hence _PRIVATE.
  EXPECT_EQ(LinesOf([&] { writer->ObjectWriter().WriteObject(scan); }),
            (Want{"1 OBJE", "2 FORM", "2 FILE akte", "2 _ORDER 7", "2 _PRIVATE"}));
  writer->Settings.ExportNonStandardTags = false;
  EXPECT_EQ(LinesOf([&] { writer->ObjectWriter().WriteObject(scan); }), (Want{"1 OBJE", "2 FORM", "2 FILE akte"}));
  // With no path there is nothing to point at, so not even the OBJE line is written.
  EXPECT_EQ(LinesOf([&] { writer->ObjectWriter().WriteObject(ARCHIVE(3)); }), Want{});

  ARCHIVE address(4);
  address.Path = Text(orvfMateriaalTekst, "foto/jan@thuis.jpg");
  EXPECT_EQ(LinesOf([&] { writer->ObjectWriter().WriteObject(address); }),
            (Want{"1 OBJE", "2 FORM jpg", "2 FILE foto/jan@@thuis.jpg"}));
}

// Another program finds a file by its path: the tree's name below the material folder goes out
// joined to the folder, or to the folder of the copies beside the GEDCOM file when they are made.
TEST_F(ExportRecords, AFileGoesOutByAPathAnotherProgramFinds) {
  ARCHIVE picture(1);
  picture.Path = Text(orvfMateriaalTekst, "foto/Jan.jpg");
  const auto file = [&] {
    const Want lines = LinesOf([&] { writer->ObjectWriter().WriteObject(picture); });
    // FILE is the third line, after OBJE and FORM. If fewer lines come out, the empty string fails
    // the comparison instead of reading past the end.
    return lines.size() > 2 ? lines[2] : std::string();
  };
  EXPECT_EQ(file(), "2 FILE foto/Jan.jpg") << "no material folder: as stored";
  const std::string folder = testsupport::ScratchFolder("materiaal");
  tree->GetSettings().SetFilesPath(UnicodeString::FromUtf8(folder));
  EXPECT_EQ(file(), "2 FILE " + folder + "/foto/Jan.jpg");
  writer->Settings.ImageCopy = true;
  writer->MaterialCopyFolder = UnicodeString::FromUtf8(folder + "/uit/Export.ged (Materiaal)");
  // Only the last part of the copy folder is written, so the path is relative to the GEDCOM file
  // beside it.
  EXPECT_EQ(file(), "2 FILE Export.ged (Materiaal)/foto/Jan.jpg");
}

TEST_F(ExportRecords, MaterialCopyStaysInsideTheFolders) {
  const std::string home = testsupport::ScratchFolder("copy");
  const std::string source = home + "/bron/";
  FileSystem::ForceFolders(UnicodeString::FromUtf8(source + "sub"));
  testsupport::WriteBytes(source + "sub/a.jpg", "A");
  testsupport::WriteBytes(source + "b.jpg", "B");
  // This file really exists one level above the source folder, so "../geheim.txt" would find
  // something to copy if it were followed.
  testsupport::WriteBytes(home + "/geheim.txt", "S");
  tree->GetSettings().SetFilesPath(UnicodeString::FromUtf8(source));
  const std::string target = home + "/uit/Export (Materiaal)";
  writer->MaterialCopyFolder = UnicodeString::FromUtf8(target);
  writer->Settings.ImageCopy = true;
  // Copying is a side effect of writing the object, so no separate copy call is needed.
  auto copy = [&](const char* name) {
    ARCHIVE material(1);
    material.Path = Text(orvfMateriaalTekst, name);
    writer->ObjectWriter().WriteObject(material);
  };

  copy("sub\\a.jpg");
  EXPECT_EQ(testsupport::ReadBytes(target + "/sub/a.jpg"), "A");
  copy("\\b.jpg");  // a leading separator means the folder itself
  EXPECT_EQ(testsupport::ReadBytes(target + "/b.jpg"), "B");
  // A copy already there is kept.
  testsupport::WriteBytes(source + "b.jpg", "changed");
  copy("b.jpg");
  EXPECT_EQ(testsupport::ReadBytes(target + "/b.jpg"), "B");
  // Names from an imported file must not reach outside either folder.
  copy("../geheim.txt");
  copy("sub/../../geheim.txt");
  copy("C:\\geheim.txt");
  // These are the places where the names would land if joined to the target folder as they are, or
  // with their upward steps removed.
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(home + "/uit/geheim.txt")));
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(target + "/geheim.txt")));
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(target + "/C:/geheim.txt")));
  // The lines are written whatever the copy did.
  const Want lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "2 FILE C:\\geheim.txt"), lines.end());
}

TEST_F(ExportRecords, SourceRecords) {
  const uint32_t twoLines = Text(orvfBronTekst, "Akte 12\r\nmail@archief.nl");
  const uint32_t secret = Text(orvfBronTekst, "[*alleen voor mij*]");
  // The second source is empty once its protected text is filtered out. It gives no record but
  // still counts as a step, so progress can reach the total.
  writer->Sources.emplace(twoLines, 0);
  writer->Sources.emplace(secret, 0);
  int steps = 0;
  writer->OnProgress = [&steps](uint32_t, uint32_t) { ++steps; };
  // A text without a title of its own has its first line for one, as other programs name a source by it.
  EXPECT_EQ(LinesOf([&] { writer->SourceWriter().WriteSources(); }),
            (Want{"0 @S" + std::to_string(twoLines) + "@ SOUR", "1 TITL Akte 12", "1 TEXT", "2 CONC Akte 12",
                  "2 CONT mail@@archief.nl"}));
  EXPECT_TRUE(writer->Sources.empty());
  EXPECT_EQ(steps, 2);  // the empty source steps too

  // The first run emptied the collection, so it is filled again; otherwise the result would be
  // empty whatever the setting.
  writer->Sources.emplace(twoLines, 0);
  writer->Settings.ExportSource = false;
  EXPECT_EQ(LinesOf([&] { writer->SourceWriter().WriteSources(); }), Want{});
}

TEST_F(ExportRecords, NoteRecordsAndTrailer) {
  // The higher number goes in first, yet the records come out by ascending number. The first line
  // of a note uses CONC and the following ones CONT.
  writer->Notes.emplace(9, u"tweede");
  writer->Notes.emplace(4, u"eerste\r\n@regel");
  EXPECT_EQ(LinesOf([&] { writer->TextWriter().WriteNotes(); }),
            (Want{"0 @N4@ NOTE", "1 CONC eerste", "1 CONT @@regel", "0 @N9@ NOTE", "1 CONC tweede"}));
  EXPECT_TRUE(writer->Notes.empty());
  EXPECT_EQ(LinesOf([&] { writer->HeaderWriter().WriteTrailer(); }), Want{"0 TRLR"});
}

}  // namespace
