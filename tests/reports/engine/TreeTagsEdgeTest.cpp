// The edge cases of the tags that read the tree: the text-field rule, ages, numbering, privacy
// modes, relation numbers, the kinship options and the result address of the online matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "kinship/Relation.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelin.h"
#include "tests/model/ImageFixtures.h"
#include "tests/reports/engine/TreeFixture.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeFolderAccess.h"

namespace {

using enginetest::ReportTreeTest;
using persontest::Date;


TEST_F(ReportTreeTest, SecretPartsFollowThePreference) {
  nsOrvelinSettings::PreferencesReportText.PublishSecretText = true;
  EXPECT_EQ(RunOn(u"_NOTE", jan), "Smid &lt;b&gt;&amp;&lt;/b&gt; geheim boer &lt;a href=&quot;/brief.txt&quot;&gt;brief&lt;/a&gt;");
  EXPECT_EQ(RunOn(u"_NOTESECRET", jan),
            "Smid &lt;b&gt;&amp;&lt;/b&gt; [*geheim*] boer &lt;a href=&quot;/brief.txt&quot;&gt;brief&lt;/a&gt;");
  nsOrvelinSettings::PreferencesReportText.PublishSecretText = false;
  EXPECT_EQ(RunOn(u"_NOTESECRET", jan), RunOn(u"_NOTE", jan));
}

TEST_F(ReportTreeTest, ReferencedFilesAreCopiedOnceAndOnlyFromTheirFolder) {
  RunOn(u"_NOTE", jan);
  const std::string copy = RunFolder() + "/brief.txt";
  EXPECT_EQ(testsupport::ReadBytes(copy), "brief");
  // A second run keeps the copy that is there.
  testsupport::WriteBytes(copy, "eerder");
  RunOn(u"_NOTE", jan);
  EXPECT_EQ(testsupport::ReadBytes(copy), "eerder");

  // Stored texts come from other trees: a step out of the folder or a link to outside copies nothing.
  const std::string outside = testsupport::ScratchFolder("buiten");
  testsupport::WriteBytes(outside + "/geheim.txt", "geheim");
  ASSERT_EQ(symlink((outside + "/geheim.txt").c_str(), (material + "/link.txt").c_str()), 0);
  PERSOON_REC p = Rec(anna);
  p.Note = Text(orvfNotitie, u"\"$MATERIAAL/../buiten/geheim.txt\" \"$MATERIAAL/link.txt\" \"$MATERIAAL\\brief.txt\"");
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(anna), p));
  std::filesystem::remove(copy);
  EXPECT_EQ(RunOn(u"_NOTE", anna), "&quot;/../buiten/geheim.txt&quot; &quot;/link.txt&quot; &quot;\\brief.txt&quot;");
  EXPECT_FALSE(std::filesystem::exists(RunFolder() + "/geheim.txt"));
  EXPECT_FALSE(std::filesystem::exists(RunFolder() + "/link.txt"));
  EXPECT_TRUE(std::filesystem::exists(copy));  // the Windows form of a reference is read too
}

TEST_F(ReportTreeTest, FilesAreCopiedOnlyFromFoldersTheTreeMayUse) {
  const std::string home = StandardFolders::Home().ToUtf8();
  std::filesystem::create_directories(home + "/.ssh");
  testsupport::WriteBytes(home + "/.ssh/id_rsa", "sleutel");
  const std::string received = testsupport::ScratchFolder("ontvangen");
  testsupport::WriteBytes(received + "/foto.txt", "foto");
  PERSOON_REC p = Rec(anna);
  p.Note = Text(orvfNotitie, u"\"$MATERIAAL.ssh/id_rsa\" \"$MATERIAALfoto.txt\"");
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(anna), p));
  // The home folder chosen as the material folder: its hidden folders stay out of reach.
  tree->GetSettings().SetFilesPath(U(home));
  RunOn(u"_NOTE", anna);
  EXPECT_FALSE(std::filesystem::exists(RunFolder() + "/id_rsa"));
  // A folder as a received tree's settings name it: nothing until the person allows it.
  tree->GetSettings().FilesPath = U(received + "/");
  RunOn(u"_NOTE", anna);
  EXPECT_FALSE(std::filesystem::exists(RunFolder() + "/foto.txt"));
  TreeFolderAccess::Allow(tree->GetContainerPath(), U(received));
  RunOn(u"_NOTE", anna);
  EXPECT_EQ(testsupport::ReadBytes(RunFolder() + "/foto.txt"), "foto");
}

TEST_F(ReportTreeTest, AMaskedPersonShowsThePublicationText) {
  const std::string written = RunWith(u"[_SURN][_NAMEFIRS][_NOTE]", jan, [](Sjab&, PersoonData& person) {
    person.Persoon = PERSOON_REC();
    person.Persoon.Surname = 0xFFFFFFFFu;
  });
  EXPECT_EQ(written, "[Niet publiceren][][]");
}

TEST(AgeYears, MarksAndEnds) {
  Clock::SetFixedNow({2024, 6, 15, 12, 0, 0, 0});
  const auto age = [](uint32_t birth, uint32_t baptism, uint32_t death, uint32_t burial, bool deceased) {
    PERSOON p;
    p.BirthDate = birth;
    p.BaptismDate = baptism;
    p.DeathDate = death;
    p.BurialDate = burial;
    p.SetFlag(PersoonFlag::Deceased, deceased);
    return AgeYears(p).ToUtf8();
  };
  const uint32_t about1900 = PackedDate(u"ca 1900").GetValue();
  EXPECT_EQ(age(Date(1, 1, 1900), 0, Date(1, 2, 1970), 0, true), "70");
  EXPECT_EQ(age(0, Date(3, 1, 1950), 0, 0, false), "~ 74");   // a living person with only a baptism
  EXPECT_EQ(age(Date(1, 1, 1900), 0, 0, Date(5, 2, 1970), true), "~ 70");  // up to the burial
  EXPECT_EQ(age(Date(1, 1, 1900), 0, 0, 0, true), "");        // deceased without an end
  EXPECT_EQ(age(0, 0, Date(1, 1, 1970), 0, true), "");        // without a start
  EXPECT_EQ(age(about1900, 0, Date(1, 1, 1950), 0, true), "\u00B1 50");
  Clock::ClearFixedNow();
}

TEST(AhnentafelGeneration, HighestSetBitAndNothingBelowOne) {
  EXPECT_EQ(AhnentafelGeneration(0), 0);  // never the logarithm of 0
  EXPECT_EQ(AhnentafelGeneration(1), 0);
  EXPECT_EQ(AhnentafelGeneration(3), 1);
  EXPECT_EQ(AhnentafelGeneration(12), 3);
  EXPECT_EQ(AhnentafelGeneration((uint64_t{1} << 63) + 5), 63);
}

TEST_F(ReportTreeTest, KinshipDegreesAndOptions) {
  const uint32_t grandson = Person(u"Tim", u"Smit", Geslacht::Man, Date(1, 1, 1950));
  ASSERT_TRUE(Link(kees, grandson, RelatieType::Kind, 0));
  const std::u16string number = UnicodeString(IntToStr(grandson)).view().data();
  EXPECT_EQ(RunOn(u"_KINCODE(" + number + u") _KINSDEGRCIVI(_NAME," + number + u") _KINSDEGRCANO(_NAME," + number + u")", jan),
            "1.04 2 2");
  // The father's code, seen from the son.
  EXPECT_EQ(RunOn(u"_KINCODE(1)", kees), "2");
  // An unknown variable is one counted error, and nothing is written.
  EXPECT_EQ(RunOn(u"[_KINCODE(onbekend,kees)]", jan), "[Variabele 'onbekend' onbekend., op regel 1 van \n]");
  // Persons without a common ancestor give nothing.
  EXPECT_EQ(RunOn(u"[_KINCODE(2)][_KINSDEGRCIVI(2)]", jan), "[][]");
}

TEST_F(ReportTreeTest, DescendantNumbersInEachStyle) {
  const auto numbered = [&](const std::u16string& source) {
    return RunWith(source, kees, [](Sjab&, PersoonData& person) {
      person.Branch[0] = 1;
      person.Branch[1] = 3;
      person.Branch[2] = 2;
      person.Generation = 3;
      personentry::Sequence(person) = 2;
      person.Word2 = 17;
    });
  };
  EXPECT_EQ(numbered(u"_DESCNUM"), "1.3.2");  // the preference: subnumbering
  EXPECT_EQ(numbered(u"_DESCNUM(_DESCORDE)"), "17");
  EXPECT_EQ(numbered(u"_DESCNUM(_DESCROMA)"), "III-b");
  EXPECT_EQ(numbered(u"_DESCNUM(_DESCROMA,\"/\")"), "III/b");
  nsOrvelinSettings::PreferencesReport.NumberingSub = false;
  nsOrvelinSettings::PreferencesReport.NumberingConsecutive = false;
  EXPECT_EQ(numbered(u"_DESCNUM"), "III-b");
  // A generation of one person has no letter: the report set of Jan's descendants holds one
  // person in each of its first two generations.
  EXPECT_EQ(RunOn(u"_SETDEF(d)_SETFILL(d,_DESC)_SETBEGI(d)[_DESCNUM(_DESCROMA)]_SETEND", jan), "[I][II-a][II-b][II-c]");
}

TEST_F(ReportTreeTest, PrivacyModesOfPrivAndLink) {
  PERSOON_REC p = Rec(anna);
  p.SetFlag(PersoonFlag::NotPublished, true);
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(anna), p));
  EXPECT_EQ(RunOn(u"[_PRIV]", anna), "[]");  // the initial mode writes nothing
  EXPECT_EQ(RunOn(u"_METAPRIVATE(\"priv\",\"1\")[_PRIV]", anna), "[1]");
  EXPECT_EQ(RunOn(u"_METAPRIVATE(\"levend\",\"1\")[_PRIV]", anna), "[1]");  // Anna is not marked deceased
  EXPECT_EQ(RunOn(u"_METAPRIVATE(\"levend\",\"1\")[_PRIV]", jan), "[]");
  EXPECT_EQ(RunOn(u"[_LINK]", jan), "[smit_jantje_1.]");
  // As a test the link asks whether the person is in the report set, which the privacy mode may
  // keep marked persons out of.
  EXPECT_EQ(RunOn(u"_SETDEF(r)_SETFILL(r,_PERS)_LINK?_BEGI ja _ELSE nee _END", anna), " ja ");
  EXPECT_EQ(RunOn(u"_SETDEF(r)_SETFILL(r,_PERS)_METAPRIVATE(\"priv\",\"1\")_LINK?_BEGI ja _ELSE nee _END", anna),
            " nee ");
  EXPECT_EQ(RunOn(u"_SETDEF(r)_SETFILL(r,_PERS)_RELABEGI(_TOGE) _NAMEFIRS:_LINK?_BEGI ja _ELSE nee _END _RELAEND", jan),
            " Els: nee  ");
}

TEST_F(ReportTreeTest, RelationNumbersAndTagsOutsideARelation) {
  EXPECT_EQ(RunOn(u"_RELABEGI(_MARR)_RELAINTE _RELAEND", jan), std::to_string(marriage) + " ");
  EXPECT_EQ(RunOn(u"[_RELAINTE][_DIVDATE]", jan),
            "[_RELAINT zonder geldige relatie, op regel 1 van \n][Relatietag zonder geldige relatie, op regel 1 van \n]");
  EXPECT_EQ(RunOn(u"_RELABEGI(_TOGE) _INRELA:_RELABEGI _INRELA _RELAEND;_RELAEND", jan), " 1: 2 ;");
}

TEST_F(ReportTreeTest, ABreakEndsAFactBlock) {
  EXPECT_EQ(RunOn(u"_FACTBEGI _NUMB[?_NUMB=1?]?_BEGI _BRK _END _FACTEND.", jan), " 1 .");
}

TEST_F(ReportTreeTest, TheResultAddressOnlyOnTheServiceHost) {
  MyHeritageMatch match = tree->Matches().GetMatches(jan, 1);
  match.SetRequestId(u"0123456789abcdef0123456789abcdef");
  match.LinkTextId = Text(orvfMatchUrlPrefix, (nsOrvelin::MatchResultServer + u"/resultaat?id=").c_str());
  ASSERT_TRUE(tree->Matches().SaveMatch(match, false));
  EXPECT_EQ(RunOn(u"_MHRSLT", jan).rfind((nsOrvelin::MatchResultServer + u"/resultaat?id=0123456789abcdef").ToUtf8(), 0),
            0u);
  match.LinkTextId = Text(orvfMatchUrlPrefix, u"javascript:alert(1)//");
  ASSERT_TRUE(tree->Matches().SaveMatch(match, false));
  EXPECT_EQ(RunOn(u"[_MHRSLT]", jan), "[]");
  EXPECT_EQ(RunOn(u"[_MHALL][_MHRSLT]", kees), "[][]");  // no match record
}

TEST_F(ReportTreeTest, WithoutANotesFileTheTreeIsEmpty) {
  std::filesystem::remove(AantekeningFile(tree.get(), nullptr).FileName().ToUtf8());
  EXPECT_EQ(RunOn(u"[_ANNO][_ANNOAMOU]_ANNOBEGI x _ANNOEND.", jan), "[][].");
}

}  // namespace

namespace {

struct RecordCase {
  const char16_t* source;
  void (*change)(PERSOON_REC&);
  const char* written;
};

// Tags that read only the person's record, over edited copies of Klaas's.
class RecordTagsTest : public ReportTreeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTagsTest, WritesTheRecordsValue) {
  const RecordCase& c = GetParam();
  EXPECT_EQ(RunWith(c.source, klaas, [&](Sjab&, PersoonData& person) { c.change(person.Persoon); }), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordTagsTest,
    ::testing::Values(
        // The burial kind means nothing while the person is not marked deceased.
        RecordCase{u"[_BURI][_BURITYPE]", [](PERSOON_REC& p) { p.BurialKind = BegrafenisSoort::Begrafenis; }, "[][]"},
        RecordCase{u"[_CREM][_BURITYPE][_UNBU]",
                   [](PERSOON_REC& p) {
                     p.SetFlag(PersoonFlag::Deceased, true);
                     p.BurialKind = BegrafenisSoort::Crematie;
                   },
                   "[1][1][]"},
        RecordCase{u"[_BAPT]", [](PERSOON_REC& p) { p.BaptismPlace = 1; }, "[1]"},
        // Without a birth record the numbers print as 0.
        RecordCase{u"[_BIRTWEIG][_BIRTLENG][_BIRTSOUR][_DEATTIME]", [](PERSOON_REC&) {}, "[0][0][][]"},
        RecordCase{u"[_SEX][_SEX(\"a;b;c\")]", [](PERSOON_REC& p) { p.Sex = 7; }, "[V][b]"},
        RecordCase{u"[_SEX][_MALE][_FEMA][_SEXUN]", [](PERSOON_REC& p) { p.Sex = Geslacht::Onbekend; }, "[?][][][1]"},
        RecordCase{u"[_NAME]", [](PERSOON_REC& p) { p.CallName = 0; }, "[Klaas]"},
        RecordCase{u"[_CHILLESS][_RELALESS][_STIL]",
                   [](PERSOON_REC& p) {
                     p.SetFlag(PersoonFlag::Childless, true);
                     p.SetFlag(PersoonFlag::WithoutRelation, true);
                     p.SetFlag(PersoonFlag::Stillborn, true);
                   },
                   "[1][1][1]"},
        RecordCase{u"[_INQU][_PERMNOTE]", [](PERSOON_REC& p) { p.ResearchCategory2 = 1; }, "[1][]"}));

TEST_F(ReportTreeTest, WitnessedEventsAndTheirKinds) {
  // Klaas witnessed Jan's birth and his civil marriage.
  EXPECT_EQ(RunOn(u"_WITNAMOU;_WITNAMOU(_WITNBIRT);_WITNAMOU(\"x\");_WITNBEGI[_WITNTYPE _WITNBIRT]_WITNEND", klaas),
            "2;1;;[3 ][1 1]");
  EXPECT_EQ(RunOn(u"_RELABEGI(_MARR)_MARWAMOU(_RELI);_MARWBEGI(_CIVI)[_NAMEFIRS _CIVI _RELI]_MARWEND _RELAEND", jan),
            ";[Klaas 1 ] ");
}

TEST_F(ReportTreeTest, TheCertaintyOfAPartnerLink) {
  auto links = tree->Relaties().LinksOfPerson(
      jan, [&](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.Verwant == els; });
  ASSERT_EQ(links.size(), 1u);
  RELATIE_IDX link = links[0];
  ASSERT_TRUE(tree->Relaties().DeleteRelatie(&link, false));
  link.Betrouwbaarheid = 2;
  ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  EXPECT_EQ(RunOn(u"_RELABEGI(_TOGE)[_QUAY][_QUAY(\"a;b;c;d\")]_RELAEND", jan), "[twijfelachtig][c]");
}

}  // namespace

namespace {

// Inside a photo block the preferred picture size is the picture scaled into the preferred box;
// elsewhere, and for a picture that fits, the setting or the picture's own size.
TEST_F(ReportTreeTest, PreferredPictureSizeFitsThePictureIntoTheBox) {
  testsupport::WriteBytes(material + "/groot.png", imagefixture::Png(imagefixture::Sample(400, 200)));
  testsupport::WriteBytes(material + "/klein.png", imagefixture::Png(imagefixture::Sample(40, 20)));
  uint32_t number = 20;
  for (const char16_t* name : {u"groot.png", u"klein.png"}) {
    ARCHIVE picture(number);
    picture.Path = Text(orvfMateriaalTekst, name);
    picture.MediaKind = MediaSoort::Foto;
    picture.SetPublish(true);
    ARCHIVE_KOPPELING link;
    link.Volgorde = number++;
    link.SetVlag(true);
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(kees, ObjectSoort::Persoon, picture, link));
  }
  nsOrvelinSettings::PreferencesReportText.ImageWidth = 100;
  nsOrvelinSettings::PreferencesReportText.ImageHeight = 80;
  EXPECT_EQ(RunOn(u"_PHOTBEGI[_PHOTWIDT x _PHOTHEIG: _PREFPHOTWIDT x _PREFPHOTHEIG]_PHOTEND "
                  u"[_PREFPHOTWIDT x _PREFPHOTHEIG]",
                  kees),
            "[400 x 200: 100 x 50][40 x 20: 40 x 20] [100 x 80]");
}

}  // namespace

// Without an output kind set by the caller, the file a block writes escapes for its extension:
// from _FILEMODE, else from the file's own name; a text file keeps the tree's text as it stands.
TEST_F(ReportTreeTest, TheOutputKindFollowsTheTemplatesFileType) {
  struct Case {
    const char16_t* source;
    const char* file;
    bool escaped;
  };
  for (const Case& c : {Case{u"_FILEMODE(\"html\",\"overwrite\")_FILENAME(\"a\")_WRITBEGI\n_NOTE\n_WRITEND", "a.html", true},
                        Case{u"_FILENAME(\"b.htm\")_WRITBEGI\n_NOTE\n_WRITEND", "b.htm", true},
                        Case{u"_FILENAME(\"c.txt\")_WRITBEGI\n_NOTE\n_WRITEND", "c.txt", false}}) {
    UnicodeString source(c.source);
    UnicodeString log;
    extendedFile in(&source, FileMode::InMemory);
    extendedFile out(&log, FileMode::InMemory);
    in.Open("rb");
    out.Open("wb");
    Sjab sjab(out);
    sjab.SetTree(tree.get());
    sjab.Settings().outputFolder = U(RunFolder());
    const PersoonData person = sjab.MakePersonEntry(Rec(jan));
    sjab.Run(in, &person);
    std::string page;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(reportRoot)) {
      if (entry.path().filename() == c.file) page = testsupport::ReadBytes(entry.path().string());
    }
    EXPECT_EQ(page.find("<b>") == std::string::npos, c.escaped) << c.file << ": " << page;
    EXPECT_EQ(page.find("&lt;b&gt;") != std::string::npos, c.escaped) << c.file << ": " << page;
  }
}
