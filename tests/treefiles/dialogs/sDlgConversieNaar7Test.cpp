/*
 * Builds version-6 containers, runs the conversion form on them and checks the new tree through
 * the tree's own reading methods. Each conversion works in a scratch folder, where it reads
 * Familie.orvf and leaves the converted tree, an archive and a log. One large tree with many odd
 * records serves the full conversion and, with parts replaced or cut, the failure tests as well.
 * Dialog service, modal runner, exclusive access and the installed converter are global, so
 * whatever a test changes there has to be put back.
 */
#include "tree/StamboomMatches.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/TimeOfDay.h"
#include "model/AantekeningFile.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/ZipFile.h"
#include "platform/widgets/ComCtrls.h"
#include "recordfiles/TreeNodes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tests/treefiles/TreeFilesFixture.h"
#include "tests/treefiles/Versie6Fixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;
using testsupport::ShownTexts;
using testsupport::WriteBytes;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// A missing file reads as empty text, so a check on a log that was not written fails as an
// ordinary expectation.
std::string Utf16File(const std::string& path) {
  if (!fs::exists(path)) return std::string();
  return UnicodeString::FromUtf16LE(ReadBytes(path)).ToUtf8();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The files of a tree that the current format writes and the version-6 conversion copies as they
// stand: made through the tree's own operations.
struct HuidigeBestanden {
  std::string Groepen, GroepIndex, Koppelingen;
};

// Makes a small tree with four persons, two groups and a partner link between 1 and 2, saves it
// and takes the three parts out of the container. The numbers must fit VolledigeBoom, which uses
// the same persons, groups and relation.
HuidigeBestanden MaakHuidigeBestanden(const std::string& folder) {
  const std::string path = folder + "/Hulp.orvf";
  {
    Stamboom maker(nullptr, true);
    EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  }
  {
    Stamboom tree(nullptr, true);
    EXPECT_TRUE(tree.Open(U(path), false));
    for (int i = 0; i < 4; ++i) tree.Personen().AddPersoon(PERSOON_REC(), true);
    GROEP een, twee;
    EXPECT_TRUE(tree.Groepen().AddGroep(een));
    EXPECT_TRUE(tree.Groepen().AddGroep(twee));
    RELATIE_IDX link(1);
    link.Verwant = 2;
    link.HuwelijkId = 1;
    link.Type = RelatieType::Partner;
    EXPECT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, false));
    EXPECT_TRUE(tree.Save());
  }
  const testcontainer::Decoded decoded = testcontainer::Decode(ReadBytes(path));
  EXPECT_TRUE(decoded.Ok);
  // The parts are copied into strings here, since the decoded container goes away on return.
  return {decoded.Find(u"file_gr.qvf")->Bytes, decoded.Find(u"file_gri.qvf")->Bytes,
          decoded.Find(u"file_kp.qvf")->Bytes};
}

PERSOON Persoon(uint32_t nummer, uint32_t achternaam) {
  PERSOON p(nummer);
  p.Surname = achternaam;
  return p;
}

// A version-6 tree with a record of every kind, and what its conversion must give.
versie6::Boom VolledigeBoom(const std::string& folder) {
  using namespace versie6;
  // The words and texts set in the tree record come back at the end of the full conversion test: 5
  // and 7 as the two screen limits, 3 as the reference person, and the paths as the files folder
  // and the two aliases.
  Boom boom;
  boom.SetWord(4, 2);
  boom.SetWord(136, 5);
  boom.SetWord(140, 7);
  boom.SetText(396, "C:\\Foto's");
  boom.SetWord(912, 3);
  // Fills the field to its last byte, so there is no closing zero. The reader has to stop at the
  // width of the field.
  boom.SetText(924, std::string(256, 'm'));
  boom.SetWord(1180, 4);
  boom.SetText(1188, "D:\\x");

  PERSOON een = Persoon(1, 3);
  een.CreatedTime = 37230123;  // 10:20:30.12
  // The set at the end holds slot indexes, not person numbers: index 1 is person 9, so the persons
  // 1, 2, 3 and 4 remain. The surname numbers 3, 9 and 12 refer to the list below.
  boom.Set("sp", DataBestand<PERSOON>({een, Persoon(9, 3), Persoon(2, 9), Persoon(3, 12), Persoon(4, 3)}, {1}));

  std::string achternamen = TekstRecord({3, 0, "Jansen"}, kTagCaseInsensitive);
  achternamen += "rommel";  // garbage between two records is passed over
  // The record numbered 0 must be dropped. Janssen links to text 3, and the last name holds
  // Windows-1252 bytes that must become proper Unicode.
  achternamen += TekstRecord({0, 0, "weg"}, kTagNext) + TekstRecord({9, 3, "Janssen"}, kTagNext) +
                 TekstRecord({12, 0, "\xE9t\xE9"}, kTagNext);
  boom.Set("an", achternamen);
  // The list starts with the case-sensitive tag, because van and Van are two different texts here.
  // Compared without regard to case, they would fall together.
  boom.Set("vv", Tekstlijst({{1, 0, "van"}, {2, 0, "Van"}}, kTagCaseSensitive));
  boom.Set("op", Tekstlijst({{5, 0, "foto.jpg"}, {6, 0, "a.jpg"}, {7, 0, "b.jpg"}, {8, 0, "c.jpg"}}));
  boom.Set("aa", Tekstlijst({{1, 0, "Notitie een"}, {2, 0, "Notitie twee"}}));
  boom.Set("gt", Tekstlijst({{1, 0, "Familie"}}));
  boom.Set("br", Tekstlijst({{2, 0, "Doopboek Leiden"}}));
  boom.Set("pl", Tekstlijst({{4, 0, "Leiden"}, {4, 0, "Delft"}}));  // a number used twice: the second cannot be stored

  GEBOORTE geboorte(1);
  geboorte.BirthTime = 45296789;
  geboorte.BirthSource = 2;
  boom.Set("sr", DataBestand<GEBOORTE>({geboorte, GEBOORTE(1)}));  // the second is dropped as a duplicate
  OVERLIJDEN overlijden(2);
  // 33 hours cannot occur in a day. Only the low five bits of the hour are kept, 33 - 32 = 1, so
  // the packed time becomes 1 << 22.
  overlijden.DeathTime = 33u * 3600000u;
  boom.Set("so", DataBestand<OVERLIJDEN>({overlijden}));
  HUWELIJK huwelijk;
  huwelijk.Partner1 = 1;
  huwelijk.Partner2 = 2;
  huwelijk.RelationId = 1;
  boom.Set("sh", DataBestand<HUWELIJK>({huwelijk}));

  FEIT beroep(1);  // offset 0: the owner
  beroep.Kind = FeitSoort::Beroep;
  beroep.StartDate = 19000101;
  std::strcpy(beroep.Postcode, "1234 AB");
  beroep.Place = 4;
  FEIT adres(1);
  // All 16 characters are used and no closing zero follows. The conversion must neither lose the
  // last character nor read on into the next field.
  std::memcpy(adres.Postcode, "ABCDEFGHIJKLMNOP", 16);  // fills the field without a zero byte
  boom.Set("sf", DataBestand<FEIT>({beroep, adres}));

  auto materiaal = [](uint32_t persoon, uint32_t tekst, uint32_t volgorde) {
    ARCHIVE_UNTIL_61 m(persoon);
    m.TextId = tekst;
    m.Volgorde = volgorde;
    m.Flags = 0xFF;  // only bit 0 is carried over
    return m;
  };
  // Persons 1 and 2 both name text 5, which must become one shared record with two links, so five
  // old records give four new ones. Person 3 has the orders 3, 7 and 9, with gaps that must be
  // closed.
  boom.Set("ma", DataBestand<ARCHIVE_UNTIL_61>({materiaal(1, 5, 0), materiaal(2, 5, 0), materiaal(3, 6, 3),
                                                materiaal(3, 7, 7), materiaal(3, 8, 9)}));

  MyHeritageValueAddVersie6 valueAdd;
  valueAdd.Persoon = 1;
  valueAdd.Soort = 2;
  // The negative values show whether the sign survives when the record is converted; taken as
  // unsigned they would come back as large numbers.
  valueAdd.MatchType = -1;
  valueAdd.Factor = 3;
  valueAdd.Modifier = -1;
  valueAdd.Flags = 5;
  boom.Set("mv", DataBestand<MyHeritageValueAddVersie6>({valueAdd, valueAdd}));  // the second is a duplicate

  Conditie<char> regel;
  regel.Nummer = 1;
  regel.Soort = ConditieSoort::Regel;
  regel.Regel.Rubriek = 4;
  regel.Regel.Token = 5;
  // Fills 65 characters without a closing zero. The converted condition must hold 64 of them.
  std::memset(regel.Regel.WaardeTekst, 'x', 65);
  Conditie<char> samenstelling;
  samenstelling.Nummer = 2;
  samenstelling.PersoonNr = 3;
  samenstelling.Soort = ConditieSoort::Samenstelling;
  samenstelling.Samenstelling.SetOption(GroepSamenstelling::Sibling, true);
  boom.Set("ci", DataBestand<Conditie<char>>({regel, samenstelling}));

  // One root with three children. The first child has an empty title but does have a note, and the
  // other two have a title without a note, so neither may be skipped.
  boom.Set("at", Notities({{"Eerste", 1, true, {{"", 2, false, {}}, {"b", 0, false, {}}, {"c", 0, false, {}}}}}));

  const HuidigeBestanden huidig = MaakHuidigeBestanden(folder);
  boom.Set("gr", huidig.Groepen);
  boom.Set("gri", huidig.GroepIndex);
  boom.Set("kp", huidig.Koppelingen);
  // Group 1 names 77, who is not a person of this tree, and the second block names group 5 while
  // only groups 1 and 2 exist. Both must be left out, and the block after the unknown group must
  // still be read.
  boom.Set("gl", Groeplijst({{1, {1, 3, 77}}, {5, {2}}, {2, {4}}}));
  // Person 99 does not exist and must be dropped, while the second bookmark for person 3 stays: 3,
  // 99, 1, 3 becomes 3, 1, 3.
  boom.Set("tb", Bladwijzers({3, 99, 1, 3}, 4));
  return boom;
}

class Conversie : public ::testing::Test {
 protected:
  // Message boxes stay headless and forms run unscripted, as for the tree commands.
  void SetUp() override {
    // Remembered so that TearDown can give the other tests in this program back the service they
    // had.
    service_ = InstalledDialogService();
    InstallDialogService(nullptr);
    InstallModalRunner(nullptr);
    HeadlessDialogs::Reset();
    folder_ = testsupport::ScratchFolder("conversie");
    oud_ = folder_ + "/Familie.orvf";
  }
  void TearDown() override {
    ExclusiveAccess = false;
    InstallModalRunner(&Script());
    InstallDialogService(service_);
  }

  // Runs the form as the program would, shown and then executed on the old container. The progress
  // position is read before the form is freed, because the bar goes with it.
  bool Converteer() {
    TDlgConversie* dialog = CreateForm<TDlgConversie>(nullptr);
    dialog->Show();
    const bool result = dialog->Execute(U(oud_));
    totaal_ = dialog->ProgressTotaal->Position();
    dialog->Close();
    dialog->Free();
    return result;
  }

  std::string Nieuw() const { return folder_ + "/Familie (versie 7).orvf"; }
  std::string LogText() const { return Utf16File(folder_ + "/Familie conversie.log"); }

  // Nothing of a conversion but the converted tree, the archive and the log.
  void ExpectNoLeftovers() const {
    // Checks by parts of names and not by a full list, so helper trees such as Hulp.orvf may stay
    // in the folder.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(Contains(name, "conversie vs7") || Contains(name, "_conversie_vs6_") || Contains(name, ".deel"))
          << name;
    }
  }

  std::string folder_;
  std::string oud_;
  int totaal_ = -1;
  DialogService* service_ = nullptr;
};

TEST_F(Conversie, TimesOfDayBecomePackedTimes) {
  struct Case {
    uint32_t ms;
    uint32_t packed;
  };
  // Hours start at bit 22, minutes at bit 16, seconds at bit 10, and hundredths fill the lowest
  // bits. For 12:34:56.78 that is 0x3000000 + 0x220000 + 0xE000 + 0x4E = 0x0322E04E.
  const Case cases[] = {
      {0, 0},
      {45296789, 0x0322E04E},                     // 12:34:56.78, the last digit dropped
      {37230123, objTime::Pack(10, 20, 30, 12)},  // 10:20:30.12
      {33u * 3600000u + 1000, (1u << 22) | (1u << 10)},  // hours keep their low five bits
  };
  for (const Case& c : cases) EXPECT_EQ(TDlgConversie::ConverteerTijd(c.ms), c.packed) << c.ms;
}

TEST_F(Conversie, AVersion6TreeConvertsWithEveryRecordAccountedFor) {
  VolledigeBoom(folder_).Write(oud_);
  const std::string before = ReadBytes(oud_);
  // A tree log beside the old container has to go into the archive too, which is checked at the
  // end through its second member.
  WriteBytes(folder_ + "/Familie.log", "oud logboek");
  testsupport::ExpectBoxes(1);
  ASSERT_TRUE(Converteer()) << testing::PrintToString(ShownTexts());
  // The second text numbered 4 could not be stored: counted, logged and told.
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_TRUE(Contains(ShownTexts()[0], "1 records van de oude stamboom konden niet worden overgenomen"));
  EXPECT_EQ(totaal_, 36);  // every text list, present or not, and the ten data conversions
  EXPECT_EQ(ReadBytes(oud_), before);
  ExpectNoLeftovers();

  Stamboom tree(nullptr, true);
  testsupport::ExpectBoxes(1);  // the carried-over folders do not exist here
  ASSERT_TRUE(tree.Open(U(Nieuw()), false));

  // Persons keep their numbers; the deleted slot stays out; times are packed.
  EXPECT_EQ(tree.Personen().GetPersonCount(), 4u);
  // A person that is not there is read as a record with number 0.
  EXPECT_EQ(tree.Personen().GetPersoonRec(9).Number, 0u);
  EXPECT_EQ(tree.Personen().GetPersoonRec(1).CreatedTime, objTime::Pack(10, 20, 30, 12));
  EXPECT_EQ(tree.Personen().GetPersoonRec(4).Surname, 3u);

  // Texts keep their numbers and links; the record numbered 0 and the garbage are gone.
  TxtFile<char16_t>& an = *tree.GetTextPool(orvfAchternaam);
  EXPECT_EQ(an.getText(3), u"Jansen");
  EXPECT_EQ(an.getText(9), u"Janssen");
  EXPECT_EQ(an.GetLinkedText(9), u"Jansen");
  EXPECT_EQ(an.getText(12), u"\u00E9t\u00E9");
  EXPECT_EQ(an.FindTextId(u"weg"), 0u);
  // Texts 3, 9 and 12 remain of the four records in the list.
  EXPECT_EQ(an.getCount(), 3u);
  EXPECT_FALSE(an.IsCaseSensitive());
  EXPECT_TRUE(tree.GetTextPool(orvfTussenvoegsel)->IsCaseSensitive());
  EXPECT_EQ(tree.GetTextPool(orvfTussenvoegsel)->FindTextId(u"Van"), 2u);

  GEBOORTE geboorte;
  ASSERT_TRUE(tree.Personen().ReadBirthRecord(1, geboorte));
  EXPECT_EQ(geboorte.BirthTime, 0x0322E04Eu);
  EXPECT_EQ(tree.GetTextPool(orvfBronTekst)->getText(geboorte.BirthSource), u"Doopboek Leiden");
  OVERLIJDEN overlijden;
  ASSERT_TRUE(tree.Personen().ReadDeathRecord(2, overlijden));
  EXPECT_EQ(overlijden.DeathTime, 1u << 22);
  HUWELIJK huwelijk;
  tree.Publicatie().GetHuwelijk(1, 1, 2, huwelijk, false);
  EXPECT_EQ(huwelijk.RelationId, 1u);
  EXPECT_TRUE(tree.Relaties().HeeftRelaties(1));  // the relation index taken over as it stands

  std::vector<FEIT> feiten;
  tree.Feiten().GetFactsUnfiltered(1, ObjectSoort::Persoon, feiten, -1, false);
  ASSERT_EQ(feiten.size(), 2u);
  std::vector<std::string> postcodes;
  for (const FEIT& f : feiten) {
    EXPECT_NE(f.Number, 0u);
    postcodes.push_back(f.GetPostcode().ToUtf8());
  }
  // Sorted, so the check does not depend on the order in which the facts are returned.
  std::sort(postcodes.begin(), postcodes.end());
  EXPECT_EQ(postcodes, (std::vector<std::string>{"1234 AB", "ABCDEFGHIJKLMNOP"}));

  // Two persons naming one file share one material record; orders 3, 7, 9 become 0, 1, 2.
  EXPECT_EQ(tree.Materiaal().List().Count(), 4u);
  for (uint32_t persoon : {1u, 2u}) {
    std::vector<ARCHIVE> items;
    tree.Materiaal().GetMaterialUnfiltered(persoon, ObjectSoort::Persoon, items);
    ASSERT_EQ(items.size(), 1u);
    // The shared record takes the number of its text, 5. The three files of person 3 follow in the
    // same way as 6, 7 and 8.
    EXPECT_EQ(items[0].Number, 5u);
    EXPECT_EQ(items[0].Flags & 0xFE, 0);
  }
  std::vector<ARCHIVE> drie;
  tree.Materiaal().GetMaterialUnfiltered(3, ObjectSoort::Persoon, drie);
  ASSERT_EQ(drie.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(drie[i].Number, 6u + i);
    EXPECT_EQ(drie[i].Volgorde, i);
  }

  MyHeritageValueAdd valueAdd;
  ASSERT_EQ(tree.Matches().ValueRecords().Read(valueAdd, 0), 1);
  EXPECT_EQ(valueAdd.MatchType, -1);
  EXPECT_EQ(valueAdd.Modifier, -1);
  EXPECT_EQ(valueAdd.Factor, 3);
  EXPECT_EQ(valueAdd.Flags, 5u);

  std::vector<Conditie<char16_t>> condities;
  tree.Groepen().GetCondities(0, condities);
  ASSERT_EQ(condities.size(), 2u);
  for (const Conditie<char16_t>& c : condities) {
    if (c.GetSoort() == ConditieSoort::Samenstelling) {
      EXPECT_TRUE(c.GetSamenstelling().GetOption(GroepSamenstelling::Sibling));
      // A composition condition has no rule of its own, so its rule must be the default one and
      // not leftover bytes of the old record.
      EXPECT_EQ(c.GetRegel().GetRubriek(), ConditieRegel().GetRubriek());
    } else {
      EXPECT_EQ(c.GetRegel().GetWaardeTekst(), UnicodeString(std::u16string(64, u'x')));
      EXPECT_EQ(c.GetRegel().GetToken(), 5);
    }
  }

  NotesTree notes;
  AantekeningFile(&tree, &notes).Load();
  ASSERT_EQ(notes.Roots().size(), 1u);
  const NotesNode& root = *notes.Roots()[0];
  EXPECT_EQ(root.Text, u"Eerste");
  EXPECT_TRUE(root.Expanded);
  ASSERT_EQ(root.Children.size(), 3u);
  EXPECT_EQ(root.Children[0]->Text, u"");
  EXPECT_EQ(root.Children[0]->Data, 2u);
  EXPECT_EQ(root.Children[2]->Text, u"c");
  EXPECT_EQ(tree.GetTextPool(orvfAantekening)->getText(2), u"Notitie twee");

  EXPECT_TRUE(tree.Groepen().IsGroepLid(1, 1));
  EXPECT_TRUE(tree.Groepen().IsGroepLid(3, 1));
  EXPECT_TRUE(tree.Groepen().IsGroepLid(4, 2));
  EXPECT_FALSE(tree.Groepen().IsGroepLid(2, 5));
  EXPECT_FALSE(tree.Groepen().IsGroepLid(77, 1));

  const StamboomSettings& settings = tree.GetSettings();
  std::vector<uint32_t> bladwijzers;
  for (const Bladwijzer& b : settings.Bladwijzers) {
    bladwijzers.push_back(b.GetPersoonNr());
    EXPECT_EQ(b.GetColor(), 0u);
    EXPECT_TRUE(b.GetIsNaamregel());
    EXPECT_FALSE(b.GetCaption().IsEmpty());
  }
  EXPECT_EQ(bladwijzers, (std::vector<uint32_t>{3, 1, 3}));
  EXPECT_EQ(settings.Reference, 3u);
  EXPECT_EQ(settings.MaxMainScreen, 5);
  EXPECT_EQ(settings.MaxRelationScreen, 7);
  EXPECT_TRUE(Contains(settings.GetFilesPath().ToUtf8(), std::string(256, 'm')));
  EXPECT_TRUE(Contains(settings.Alias[0].ToUtf8(), "C:\\Foto's"));
  EXPECT_TRUE(Contains(settings.Alias[1].ToUtf8(), "D:\\x"));
  EXPECT_EQ(tree.GetStamboomRecord().ConversionValue, 2u);
  tree.Close();

  // The archive holds the old container and its log, byte for byte.
  TZipFile zip;
  ASSERT_TRUE(zip.TryOpenRead(U(folder_ + "/Familie - voor conversie vs 7.qvx")));
  ASSERT_EQ(zip.Count(), 2u);
  EXPECT_EQ(zip.GetMember(0).Name, u"Familie - voor conversie vs 7.orvf");
  // Asks for ten bytes more than the old container had, so extra bytes at the end of the member
  // would show up as a difference.
  EXPECT_EQ(zip.ReadStart(0, before.size() + 10), before);
  EXPECT_EQ(zip.ReadStart(1, 100), "oud logboek");

  const std::string log = LogText();
  // A UTF-16LE mark would put the byte FF in the first two positions.
  EXPECT_EQ(ReadBytes(folder_ + "/Familie conversie.log").substr(0, 2).find('\xFF'), std::string::npos);  // no mark
  for (const char* line : {"Start conversie", "Open huidige bestand\r\n", "Converteer achternamen",
                           "Personen: einde conversie", "Relatie: einde conversie",
                           "MyHeritage Value Add: einde conversie", "Groeplijsten: einde conversie", "Gereed\r\n"}) {
    EXPECT_TRUE(Contains(log, line)) << line;
  }
}

TEST_F(Conversie, TheOpeningOfAVersion6TreeGoesOnWithTheConvertedTree) {
  versie6::Boom boom;
  boom.Set("sp", versie6::DataBestand<PERSOON>({Persoon(1, 0), Persoon(2, 0)}));
  // Twenty zero bytes are a data file with just its header: nothing deleted and no records. The
  // part mv is left out, which the log must mention further down.
  for (const char* code : {"sr", "so", "sh", "sf", "ma", "ci"}) boom.Set(code, std::string(20, '\0'));
  boom.Write(oud_);
  const std::string before = ReadBytes(oud_);
  // From here on opening a version-6 container runs the conversion. The converter is shared by all
  // trees, so it is removed again after the opening.
  InstallVersion6Conversion();
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(oud_), false)) << testing::PrintToString(ShownTexts());
  Stamboom::SetConverter(nullptr);
  // The caller asked for the old path, but the tree object ends up on the new container.
  EXPECT_EQ(tree.GetContainerPath(), U(Nieuw()));
  EXPECT_EQ(tree.Personen().GetPersonCount(), 2u);
  EXPECT_EQ(ReadBytes(oud_), before);
  // An earlier log is kept and the entries of a second attempt follow it.
  tree.Close();
  const std::string first = LogText();
  EXPECT_TRUE(Contains(first, "MyHeritage Value Add: deelbestand bestaat niet"));
  // A converted tree that is already there makes the conversion refuse, so it has to go before the
  // second attempt.
  fs::remove(Nieuw());
  ASSERT_TRUE(Converteer());
  const std::string second = LogText();
  EXPECT_EQ(second.substr(0, first.size()), first);
  EXPECT_GT(second.size(), first.size());
  // Without a tree log the archive holds the container alone; the second attempt's archive
  // replaced the first one's.
  TZipFile zip;
  ASSERT_TRUE(zip.TryOpenRead(U(folder_ + "/Familie - voor conversie vs 7.qvx")));
  EXPECT_EQ(zip.Count(), 1u);
}

TEST_F(Conversie, TheFileMenuOpensTheConvertedTreeAndRemembersItsName) {
  versie6::Boom boom;
  boom.Set("sp", versie6::DataBestand<PERSOON>({Persoon(1, 0)}));
  for (const char* code : {"sr", "so", "sh", "sf", "ma", "ci"}) boom.Set(code, std::string(20, '\0'));
  boom.Write(oud_);
  InstallVersion6Conversion();
  treefilestest::FakeHost host;
  TreeFileCommands commands(host);
  const UnicodeString opened = commands.OpenStamboom(U(oud_), false);
  Stamboom::SetConverter(nullptr);
  // The returned name is the one the menu goes on with, so it must be that of the converted tree.
  // The first entry of the recent files must match it, or the next start from that list would
  // begin with the old container again.
  EXPECT_EQ(opened, U(Nieuw()));
  ASSERT_TRUE(host.Tree);
  EXPECT_EQ(host.Tree->GetContainerPath(), U(Nieuw()));
  const std::vector<RecentFileEntry> recent = commands.PupBestandenlijstPopup();
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.front().Path, U(Nieuw()));
  host.Tree.reset();
}

// Damaged input and refusals: the old container stays as it was, nothing half is left, and the
// user is told in Dutch.
TEST_F(Conversie, FailuresLeaveTheOldTreeAndNoHalfTree) {
  struct Case {
    const char* what;
    std::function<void(versie6::Boom&)> damage;
    size_t cut;  // bytes cut off the end of the container
    std::function<void(const std::string& folder)> before;
    const char* told;
  };
  // An empty damage or before function means that step is skipped. The last column is the part of
  // the message that tells the causes apart.
  const Case cases[] = {
      {"a member cut short", nullptr, 7, nullptr, "Het bestand is beschadigd of onvolledig"},
      {"a notes tree cut short",
       [](versie6::Boom& boom) {
         // The last three bytes are the expanded flag of the child and half of its count of
         // children, so the file breaks off inside the last node.
         std::string notes = versie6::Notities({{"Eerste", 1, true, {{"kind", 2, false, {}}}}});
         notes.resize(notes.size() - 3);
         boom.Set("at", notes);
       },
       0, nullptr, "Fout in aantekeningenbestand"},
      {"a missing person file", [](versie6::Boom& boom) { boom.Remove("sp"); }, 0, nullptr, "_sp.qvf"},
      {"an earlier conversion's tree", nullptr, 0,
       [](const std::string& folder) { WriteBytes(folder + "/Familie (versie 7).orvf", "eerder"); },
       "Er staat al een geconverteerde stamboom"},
      {"the read-only mode", nullptr, 0, [](const std::string&) { ExclusiveAccess = true; }, "alleen-lezen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty folder; a converted tree or a log of the case before would
    // change the outcome.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    versie6::Boom boom = VolledigeBoom(folder_);
    if (c.damage) c.damage(boom);
    std::string bytes = boom.Bytes();
    bytes.resize(bytes.size() - c.cut);
    WriteBytes(oud_, bytes);
    if (c.before) c.before(folder_);
    // Only one case has a file under the new name beforehand, and its bytes must stay the same. In
    // the others the text is empty, and the same comparison then checks that no new tree was left.
    const std::string existing = fs::exists(Nieuw()) ? ReadBytes(Nieuw()) : std::string();
    testsupport::ExpectBoxes(2);
    EXPECT_FALSE(Converteer());
    // Switched off right after the attempt, so the read-only case does not carry over into what
    // follows.
    ExclusiveAccess = false;
    ASSERT_GE(ShownTexts().size(), 1u);
    const std::string told = ShownTexts().back();
    EXPECT_TRUE(Contains(told, "Kan het bestand " + oud_ + " niet converteren naar versie 7")) << told;
    EXPECT_TRUE(Contains(told, c.told)) << told;
    EXPECT_EQ(ReadBytes(oud_), bytes);
    EXPECT_EQ(fs::exists(Nieuw()) ? ReadBytes(Nieuw()) : std::string(), existing);
    ExpectNoLeftovers();
    EXPECT_TRUE(Contains(LogText(), "niet converteren naar versie 7"));
  }
}

TEST_F(Conversie, DamagedGroupListsAndBookmarksKeepWhatTheyHold) {
  struct Case {
    const char* what;
    std::string groeplijst;
    std::vector<uint32_t> leden;  // members of group 1 afterwards
  };
  std::string huge = versie6::Groeplijst({{1, {1}}});
  huge += versie6::Groeplijst({{1, {}}});
  // The second block has no members, so its last four bytes are the count. They become 0x7FFFFFFF,
  // far more members than the file has bytes.
  huge.replace(huge.size() - 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));  // a count no file holds
  // Reading stops at the first block that is wrong, and what came before it counts. In the first
  // case person 4 stays out although the third block is sound in itself, and in the last case two
  // bytes of a new header do not cost group 1 its member 3.
  const Case cases[] = {
      {"a wrong tag in the second block",
       versie6::Groeplijst({{1, {1, 2}}, {1, {3}, 0x12345678}, {1, {4}}}), {1, 2}},
      {"a count beyond the end", huge, {1}},
      {"a block cut in its header", versie6::Groeplijst({{1, {3}}}) + std::string("\xB2\xC1", 2), {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    versie6::Boom boom = VolledigeBoom(folder_);
    boom.Set("gl", c.groeplijst);
    // Claims a million bookmarks but holds two. The two that are there must arrive, and the count
    // must not be taken as the number to read.
    boom.Set("tb", versie6::Bladwijzers({1, 2}, 1000000));  // fewer numbers than its count
    boom.Write(oud_);
    testsupport::ExpectBoxes(1);
    ASSERT_TRUE(Converteer());
    EXPECT_TRUE(Contains(LogText(), "[FOUT] Groepbestand corrupt"));
    Stamboom tree(nullptr, true);
    testsupport::ExpectBoxes(1);
    ASSERT_TRUE(tree.Open(U(Nieuw()), false));
    std::vector<uint32_t> leden;
    // The tree has the persons 1 to 4, so this finds the members of group 1 in rising order, as
    // the expected lists are written.
    for (uint32_t p = 1; p <= 4; ++p) {
      if (tree.Groepen().IsGroepLid(p, 1)) leden.push_back(p);
    }
    EXPECT_EQ(leden, c.leden);
    ASSERT_EQ(tree.GetSettings().Bladwijzers.size(), 2u);
  }
}

}  // namespace
