/*
 * Checks how OBJE structures and OBJE records of a GEDCOM text become material of the tree and
 * links from persons to it. Each test builds a small body, runs the check pass over it, and then
 * reads persons one at a time by cross-reference. The results are looked up through the tree: a
 * person's links lead by Id2 to the material, whose path and title are ids in one shared text
 * pool. Check has to come before ReadPerson, and the links can be collected only after the person
 * is read.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/gedcom/GedcomFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"

namespace gedcomtest {
namespace {

class MediaTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    reader.NextPersonNo = 1;
  }
  // The person's material links by file name.
  std::map<std::string, ARCHIVE_KOPPELING> LinksOf(uint32_t person) const {
    // Keyed by stored path, so two links to the same path would leave one entry: the sizes the
    // tests compare count distinct files, not links.
    std::vector<ARCHIVE_KOPPELING> links;
    tree->Materiaal().Links().CollectLinks(person, ObjectSoort::Persoon, links);
    std::map<std::string, ARCHIVE_KOPPELING> byFile;
    for (const ARCHIVE_KOPPELING& link : links) byFile[FileOf(Material(link.Id2))] = link;
    return byFile;
  }
  ARCHIVE Material(uint32_t number) const { return tree->Materiaal().List().get(number); }
  std::string FileOf(const ARCHIVE& material) const { return PoolString(orvfMateriaalTekst, material.Path); }
  // Takes a text id, such as a Description or OmschrijvingId, not a material number.
  std::string Title(uint32_t id) const { return PoolString(orvfMateriaalTekst, id); }
};

TEST_F(MediaTest, TheFormGivesTheMediaKind) {
  struct Case {
    const char* form;  // null: no FORM line
    uint32_t kind;
  } const cases[] = {{"JPG", MediaSoort::Foto},  {"jpeg", MediaSoort::Foto},   {"png", MediaSoort::Foto},
                     {"bmp", MediaSoort::Foto},  {"wav", MediaSoort::Geluid},  {"avi", MediaSoort::Film},
                     {"mpe", MediaSoort::Film},  {"doc", MediaSoort::Overig},  {"", MediaSoort::Overig},
                     {nullptr, MediaSoort::Overig}};
  std::string body = "0 @I1@ INDI\r\n";
  int n = 0;
  for (const Case& c : cases) {
    // The names f0, f1 and so on keep the cases apart in the map of LinksOf. An empty form still
    // writes a FORM line without a value, while null writes none.
    body += "1 OBJE\r\n2 FILE f" + std::to_string(n++) + "\r\n";
    if (c.form) body += std::string("2 FORM ") + c.form + "\r\n";
  }
  Check(File(body));
  const auto links = LinksOf(ReadPerson(u"@I1@").Number);
  ASSERT_EQ(links.size(), std::size(cases));
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form ? c.form : "no FORM");
    const ARCHIVE_KOPPELING& link = links.at("f" + std::to_string(n));
    EXPECT_EQ(Material(link.Id2).MediaKind, c.kind);
    // The counter moves on here, after the lookup above has used it, so f0 must have order 0 and
    // f9 order 9.
    EXPECT_EQ(link.Volgorde, static_cast<uint32_t>(n++));  // in file order
  }
}

TEST_F(MediaTest, TitleOrderAndPrivacyOfTheMaterialAndItsLink) {
  // The last OBJE has a title but no FILE, so four structures give three links. The faulty _ORDER
  // is the 13th line of this body and is logged as 16, since the logged numbers also count three
  // lines before the body.
  Check(File("0 @I1@ INDI\r\n1 OBJE\r\n2 FORM jpg\r\n2 FILE portret.jpg\r\n2 TITL Portret\r\n3 _TITLAS Beeltenis\r\n"
             "1 OBJE\r\n2 FILE akte.tif\r\n2 _PRIVATE\r\n2 _ORDER 7\r\n1 OBJE\r\n2 FILE brief.doc\r\n2 _ORDER 3,5\r\n"
             "1 OBJE\r\n2 TITL Zonder bestand\r\n"));
  const auto links = LinksOf(ReadPerson(u"@I1@").Number);
  ASSERT_EQ(links.size(), 3u);

  const ARCHIVE_KOPPELING& portrait = links.at("portret.jpg");
  const ARCHIVE material = Material(portrait.Id2);
  EXPECT_EQ(Title(material.Description), "Portret");
  EXPECT_EQ(tree->GetTextPool(orvfMateriaalTekst)->GetLinkedText(material.Description).ToUtf8(), "Beeltenis");
  EXPECT_EQ(portrait.OmschrijvingId, material.Description);  // the title the person's list shows
  EXPECT_TRUE(material.IsPublish());
  EXPECT_TRUE(portrait.GetVlag());
  EXPECT_EQ(portrait.Volgorde, 0u);

  const ARCHIVE_KOPPELING& deed = links.at("akte.tif");
  EXPECT_FALSE(Material(deed.Id2).IsPublish());
  EXPECT_FALSE(deed.GetVlag());
  EXPECT_EQ(deed.Volgorde, 7u);
  // brief.doc is the third OBJE, counted from 0, so it keeps 2; the explicit 7 of the one before
  // it does not shift the count.
  EXPECT_EQ(links.at("brief.doc").Volgorde, 2u);  // the value that is no number leaves the order
  EXPECT_EQ(CountLogged("Regel 16: _ORDER heeft geen geheel getal (3,5)"), 1);
  EXPECT_TRUE(Logged("Regel 17: materiaal zonder bestandsnaam wordt overgeslagen", 1));
}

TEST_F(MediaTest, ARecordThatSeveralPersonsPointToIsOneMaterialLinkedToEach) {
  // The record stands after both persons and its first FILE is empty, so the name comes from the
  // second while the FORM under the first still gives the kind. BIRT follows the pointer to show
  // that reading goes on in the person after the jump to the record.
  Check(File("0 @I1@ INDI\r\n1 OBJE @M1@\r\n1 BIRT\r\n2 PLAC Leiden\r\n0 @I2@ INDI\r\n1 OBJE @M1@\r\n"
             "1 OBJE @I1@\r\n1 OBJE @M9@\r\n0 @M1@ OBJE\r\n1 FILE\r\n2 FORM png\r\n1 FILE gezin.png\r\n"
             "1 TITL Het gezin\r\n"));
  const PERSOON_REC first = ReadPerson(u"@I1@");
  EXPECT_EQ(PoolString(orvfPlaats, first.BirthPlace), "Leiden");  // the cursor came back to the person
  const PERSOON_REC second = ReadPerson(u"@I2@");
  EXPECT_EQ(tree->Materiaal().List().Count(), 1u);
  const auto firstLinks = LinksOf(first.Number);
  const auto secondLinks = LinksOf(second.Number);  // a person or a missing record is no material
  ASSERT_EQ(firstLinks.size(), 1u);
  ASSERT_EQ(secondLinks.size(), 1u);
  const ARCHIVE_KOPPELING& link = secondLinks.at("gezin.png");
  // Both persons' links hold the same material number, so the second pointer reused the material
  // made for the first.
  EXPECT_EQ(link.Id2, firstLinks.at("gezin.png").Id2);
  EXPECT_EQ(Title(link.OmschrijvingId), "Het gezin");
  EXPECT_EQ(Material(link.Id2).MediaKind, MediaSoort::Foto);
}

// The export names a file by its full path: one inside the tree's material folder is stored by
// its path below it again, as a file linked by hand; any other stays as the file gives it.
TEST_F(MediaTest, AFileInsideTheMaterialFolderIsStoredBelowIt) {
  const std::string folder = testsupport::ScratchFolder("materiaal");
  // The folder must be set before the person is read, as the stored path depends on it.
  tree->GetSettings().SetFilesPath(UnicodeString::FromUtf8(folder));
  Check(File("0 @I1@ INDI\r\n1 OBJE\r\n2 FILE " + folder +
             "/foto/jan.jpg\r\n1 OBJE\r\n2 FILE /elders/piet.jpg\r\n1 OBJE\r\n2 FILE kees.jpg\r\n"));
  const auto links = LinksOf(ReadPerson(u"@I1@").Number);
  // On failure the message shows the first path stored; the empty check keeps begin() from being
  // dereferenced when there are no links.
  EXPECT_TRUE(links.contains("foto/jan.jpg")) << (links.empty() ? "" : links.begin()->first);
  EXPECT_TRUE(links.contains("/elders/piet.jpg"));
  EXPECT_TRUE(links.contains("kees.jpg"));
}

}  // namespace
}  // namespace gedcomtest
