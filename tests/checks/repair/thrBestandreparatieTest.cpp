/*
 * Damages a tree's files on purpose, runs the repair on them and checks what is left. A test
 * builds its data through the fixture and the tree's own calls, and puts damage in through
 * TestRepairFiles, which reaches the files beneath those calls. It then runs one pass with Pass()
 * or the whole worker, and reads the outcome from log lines, live records and indexes. A test that
 * deletes a person record in the file must reload the person list before the repair. The material
 * tests add a scratch folder, because there stored paths are compared with files on disk.
 */
#include "checks/repair/thrBestandreparatie.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

#include <filesystem>

#include "tests/checks/repair/RepairFixture.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using namespace repairtest;
namespace fs = std::filesystem;

class ReparatieTest : public RepairTest {
 protected:
  // Runs one pass alone, on this thread, with the files open to it.
  void Pass(void (Bestandreparatie::*pass)()) {
    auto worker = Alone<Bestandreparatie>();
    InMemory([&] { (worker.get()->*pass)(); });
  }
  // A relation record and its index entry as a damaged file holds them, unchecked.
  void RawRelation(const HUWELIJK& h) {
    HUWELIJK_IDX entry;
    entry.Partner1 = h.Partner1;
    entry.Partner2 = h.Partner2;
    // Taken before the append: the count at that moment is the number of the slot the append will
    // fill. With one record on file, in slot 0, the entry gets 1; taken afterwards it would point
    // one slot too far.
    entry.RecordNr = tree->Relaties().RelationRecords().Count();
    entry.HuwelijkId = h.RelationId;
    ASSERT_TRUE(TestRepairFiles(*tree).fileHuwelijk.Append(h, true));
    ASSERT_GE(TestRepairFiles(*tree).fileHuwelijkIdx.Add(entry), 0);
  }
  // A person link and its mirror, unchecked.
  void RawLink(uint32_t a, uint32_t b) {
    RELATIE_IDX link(a);
    link.Verwant = b;
    link.Type = RelatieType::Ouder;
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(link), 0);
    // The mirror starts as a copy and is turned round in place, so one call adds two index
    // entries. A test that counts links has to reckon with both.
    RELATIE_IDX mirror = link;
    SpiegelRelatieKoppeling(mirror);
    ASSERT_GE(TestRepairFiles(*tree).RelatieIdx.Add(mirror), 0);
  }
  // A second slot of the person, as an interrupted write could leave one, with its own stamp.
  uint32_t CopyOf(uint32_t person, uint32_t changedDate, uint32_t firstNames) {
    PERSOON copy = *tree->Personen().FindPersoonInLijst(person);
    // With the created date and the changed time at 0, the changed date is the stamp left in the
    // copy to tell its age.
    copy.ChangedDate = changedDate;
    copy.ChangedTime = 0;
    copy.CreatedDate = 0;
    copy.FirstNames = firstNames;
    const uint32_t slot = tree->Personen().PersonRecords().Count();
    EXPECT_TRUE(TestRepairFiles(*tree).filePersoon.Append(copy, true));
    return slot;
  }
  PERSOON Stored(uint32_t person) {
    PERSOON p;
    // Reads the file at the slot the list points to, so after a repair it shows both which slot
    // the list settled on and what that slot holds. The person must be in the list.
    tree->Personen().PersonRecords().Read(p, tree->Personen().FindPersoonInLijst(person)->RecordNr);
    return p;
  }
};

// Of two slots of one person the older goes, and only that slot: the person's birth, facts and
// links are the survivor's.
TEST_F(ReparatieTest, OfTwoSlotsOfAPersonTheOlderGoesAndTheSurvivorKeepsItsData) {
  const uint32_t jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 1, 1900));
  const uint32_t piet = Person(u"Piet", u"Pietersen");
  ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(jan)));
  const uint32_t fact = Fact(jan);
  ASSERT_TRUE(Link(jan, piet, RelatieType::Ouder));
  const uint32_t newer = Text(orvfVoornaam, u"Johannes");
  // The list's slot is older than the copy: the copy stays.
  TestRepairFiles(*tree).filePersoon.Write(
      [&] {
        // The overwritten slot is stamped 2000 and the copy 2020. Both have a created date of 0,
        // so the changed date decides and the copy wins.
        PERSOON p = *tree->Personen().FindPersoonInLijst(jan);
        p.CreatedDate = 0;
        p.ChangedDate = Date(1, 1, 2000);
        return p;
      }(),
      tree->Personen().FindPersoonInLijst(jan)->RecordNr, true);
  CopyOf(jan, Date(1, 1, 2020), newer);

  Pass(&Bestandreparatie::ControleerPersonen);

  EXPECT_TRUE(Logged("Bestandsreparatie persoon: 1 dubbelen verwijderd en 0 verweesde records verwijderd"));
  EXPECT_EQ(Live(TestRepairFiles(*tree).filePersoon), 2u);
  EXPECT_EQ(Stored(jan).FirstNames, newer);
  GEBOORTE birth;
  EXPECT_TRUE(tree->Personen().ReadBirthRecord(jan, birth));
  std::vector<FEIT> facts;
  tree->Feiten().GetFactsUnfiltered(jan, ObjectSoort::Persoon, facts, -1, false);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(facts[0].Number, fact);
  EXPECT_EQ(tree->Relaties().LinksOfPerson(jan).size(), 1u);
}

// The three blank records share one number, so they are duplicates of each other and two go. The
// one left belongs to nobody and goes as an orphan: four live records come down to one.
TEST_F(ReparatieTest, RecordsWithoutANumberGoAsDuplicatesAndTheLastAsAnOrphan) {
  const uint32_t seven = Person(u"Zeven", u"Zeven", Geslacht::Man, 0, 7);
  for (int i = 0; i < 3; ++i) {
    PERSOON nobody;
    ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Append(nobody, true));
  }
  Pass(&Bestandreparatie::ControleerPersonen);
  EXPECT_TRUE(Logged("Bestandsreparatie persoon: 2 dubbelen verwijderd en 1 verweesde records verwijderd"));
  EXPECT_EQ(Live(TestRepairFiles(*tree).filePersoon), 1u);
  EXPECT_NE(tree->Personen().FindPersoonInLijst(seven), nullptr);
}

// Births, deaths and matches of persons that do not exist go, and their index entries with them.
TEST_F(ReparatieTest, EventsOfPersonsThatDoNotExistGoWithTheirIndexEntries) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t weg = Person(u"Weg", u"Weg");
  for (uint32_t p : {jan, weg}) {
    ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(p)));
    ASSERT_TRUE(tree->Personen().AddOverlijden(OVERLIJDEN(p)));
    MyHeritageMatch match;
    match.Persoon = p;
    match.Soort = 1;
    ASSERT_TRUE(tree->Matches().AddMatch(match, false));
  }
  // Gone from the person file and the list, its records left behind.
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Delete(tree->Personen().FindPersoonInLijst(weg)->RecordNr, true));
  // The delete touched the file alone; the reload is what takes the person out of the list.
  ASSERT_TRUE(tree->Personen().LoadPersonenLijst());

  const auto outcome = RunNew<Bestandreparatie>();
  EXPECT_EQ(outcome, objHerstelWerker::Outcome::Done);
  EXPECT_TRUE(Logged("Bestandsreparatie geboorte: 1 verweesde records verwijderd"));
  EXPECT_TRUE(Logged("Bestandsreparatie overlijden: 1 verweesde records verwijderd"));
  EXPECT_EQ(Live(TestRepairFiles(*tree).fileGeboorte), 1u);
  EXPECT_EQ(tree->Personen().BirthIndex().Count(), 1u);
  EXPECT_EQ(tree->Personen().DeathIndex().Count(), 1u);
  EXPECT_EQ(Live(TestRepairFiles(*tree).fileMatch), 1u);
  EXPECT_EQ(tree->Matches().Index().Count(), 1u);
  GEBOORTE birth;
  EXPECT_TRUE(tree->Personen().ReadBirthRecord(jan, birth));
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Persoon, jan);
}

// A relation id twice: one record goes. A record with id 0 or a partner number of nobody goes; an
// unknown partner (0) is no reason.
TEST_F(ReparatieTest, DuplicateAndOrphanedRelationRecordsGo) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t marie = Person(u"Marie", u"Jansen");
  const uint32_t rel = Couple(jan, marie);
  HUWELIJK copy;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(rel, copy));
  RawRelation(copy);
  HUWELIJK single(rel + 10);
  single.Partner1 = jan;
  RawRelation(single);
  HUWELIJK lost(rel + 20);
  lost.Partner1 = jan;
  lost.Partner2 = 4444;
  RawRelation(lost);
  // Both partners exist here, so the id of 0 is the one reason for this record to go.
  HUWELIJK withoutId(0);
  withoutId.Partner1 = jan;
  withoutId.Partner2 = marie;
  RawRelation(withoutId);

  Pass(&Bestandreparatie::ControleerRelaties);
  EXPECT_TRUE(Logged("Bestandsreparatie relatie: 1 dubbele identieke records gevonden en 1 verwijderd"));
  EXPECT_TRUE(Logged("Bestandsreparatie relatie: 2 verweesde records verwijderd"));
  HUWELIJK h;
  EXPECT_TRUE(tree->Relaties().ReadRelationRecord(rel, h));
  EXPECT_TRUE(tree->Relaties().ReadRelationRecord(single.RelationId, h));
  EXPECT_FALSE(tree->Relaties().ReadRelationRecord(lost.RelationId, h));
  // Five records went in: the couple, its twin, the single, the lost one and the one without id.
  // One duplicate and two orphans leave two, and the index must have followed.
  EXPECT_EQ(tree->Relaties().RelationIndex().Count(), 2u);
}

// The orders 0, 2, 2, 5 become 0, 1, 2, 3. The second item goes from 2 to 1 and the fourth from 5
// to 3; the first and third already have the right number and get no log line.
TEST_F(ReparatieTest, MaterialLinksAreNumberedAgainInTheirOrder) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t volgorde[] = {0, 2, 2, 5};
  std::vector<uint32_t> items;
  for (uint32_t order : volgorde) {
    ARCHIVE m(tree->Materiaal().List().NewId());
    ARCHIVE_KOPPELING link;
    link.Volgorde = order;
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, m, link));
    items.push_back(m.Number);
  }
  Pass(&Bestandreparatie::ControleerMateriaalKoppelingen);
  std::vector<ARCHIVE> linked;
  tree->Materiaal().GetMaterialUnfiltered(jan, ObjectSoort::Persoon, linked);
  ASSERT_EQ(linked.size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(linked[i].Volgorde, i);
  const std::string j = std::to_string(jan);
  // Of the two items with order 2 it is the one added first that moves to 1, so equal orders keep
  // the sequence in which they were added.
  EXPECT_TRUE(Logged("Bestandsreparatie Materiaalkoppeling: Persoon: " + j + " ; Materiaal: " + std::to_string(items[1]) +
                     " ; Volgorde oud: 2 ; Volgorde nieuw: 1"));
  EXPECT_TRUE(Logged("Volgorde oud: 5 ; Volgorde nieuw: 3"));
  EXPECT_FALSE(Logged("Volgorde oud: 2 ; Volgorde nieuw: 2"));
}

TEST_F(ReparatieTest, LinksToPersonsThatDoNotExistGo) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t piet = Person(u"Piet", u"Pietersen");
  RawLink(jan, piet);
  RawLink(jan, 3333);
  Pass(&Bestandreparatie::ControleerKoppelingen);
  EXPECT_TRUE(Logged("Bestandsreparatie koppeling: 2 koppelingen verweesd"));
  EXPECT_EQ(tree->Relaties().Links().Count(), 2u);
}

// Group links A, A, A, B, A in the index's order: the run of three A's becomes one.
TEST_F(ReparatieTest, RunsOfIdenticalGroupLinksBecomeOne) {
  JoinFile<GROEP_KOPPELING>& links = TestRepairFiles(*tree).fileGroepKoppeling;
  const GROEP_KOPPELING a{1, ObjectSoort::Persoon, 5, ObjectSoort::Groep};
  // B differs from A in its first number alone and shares its group, so it must not be taken for
  // another copy of A.
  const GROEP_KOPPELING b{2, ObjectSoort::Persoon, 5, ObjectSoort::Groep};
  ASSERT_TRUE(links.Add(a));
  ASSERT_TRUE(links.Add(a));
  ASSERT_TRUE(links.Add(a));
  ASSERT_TRUE(links.Add(b));
  const uint32_t before = links.Count();
  Pass(&Bestandreparatie::ControleerGroepKoppelingen);
  EXPECT_EQ(links.Count(), before - 4) << "two copies of each side of A";
  EXPECT_TRUE(Logged("Bestandsreparatie Groepkoppeling: 4 dubbele koppelingen verwijderd"));
}

// The person is gone but the birth is still there, so the run has something to remove before it is
// broken off. What it did up to then must be undone, on disk and in memory.
TEST_F(ReparatieTest, AnErrorInAPassKeepsNothingAndTheFinishSaysSo) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t weg = Person(u"Weg", u"Weg");
  ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(weg)));
  ASSERT_TRUE(TestRepairFiles(*tree).filePersoon.Delete(tree->Personen().FindPersoonInLijst(weg)->RecordNr, true));
  ASSERT_TRUE(tree->Personen().LoadPersonenLijst());
  // The save puts the damaged state on disk, so the bytes read next are the ones a failed run must
  // leave alone.
  ASSERT_TRUE(tree->Save());
  const std::string births = testsupport::ReadBytes(WorkFile("_sr.qvf"));
  testsupport::ExpectBoxes(1);
  FakeVenster window;
  auto worker = Make<Bestandreparatie>(&window);
  // The hook throws at step 5, when the birth has already been removed in memory. Thrown before
  // that removal, the error would prove nothing about undoing it.
  worker->OnStep = [](uint32_t stap) {
    if (stap == 5) throw Exception(u"proeffout");
  };
  Run(*worker);
  EXPECT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Failed);
  EXPECT_FALSE(window.Geslaagd);
  EXPECT_EQ(window.GereedCount, 1);
  EXPECT_EQ(window.TotalPos, 100u);
  ASSERT_EQ(testsupport::ShownTexts().size(), 1u);
  // With position 0, rfind can match at the start only, so this checks how the text begins and
  // leaves open what follows.
  EXPECT_EQ(testsupport::ShownTexts()[0].rfind("Tijdens de bestandscontrole en -reparatie is de volgende fout opgetreden:"
                                               "\r\n\r\nproeffout\r\n\r\n",
                                               0),
            0u);
  EXPECT_EQ(testsupport::ReadBytes(WorkFile("_sr.qvf")), births) << "pass 2 removed the birth in memory only";
  // The orphaned birth is live again: the removal was rolled back in memory, not just kept from
  // the disk.
  EXPECT_EQ(Live(TestRepairFiles(*tree).fileGeboorte), 1u);
  EXPECT_NE(tree->Personen().FindPersoonInLijst(jan), nullptr);
}

TEST_F(ReparatieTest, AFullRunWithoutADialogWritesItsLinesAndEndsInDirectMode) {
  Person(u"Jan", u"Jansen");
  EXPECT_EQ(RunNew<Bestandreparatie>(), objHerstelWerker::Outcome::Done);
  for (const char* line : {"Bestandsreparatie persoon: controleer op dubbelen en verweesde records",
                           "Bestandsreparatie koppeling: controleer op verweesde records.",
                           "Bestandsreparatie groepkoppeling: verwijder dubbele regels."}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_TRUE(tree->IsDirect());
}

// ---- The material paths ---------------------------------------------------------------------------

class MateriaalTest : public ReparatieTest {
 protected:
  void SetUp() override {
    ReparatieTest::SetUp();
    folder_ = testsupport::ScratchFolder("materiaal");
    tree->GetSettings().SetFilesPath(U(folder_));
    jan_ = Person(u"Jan", u"Jansen");
  }
  void Put(const std::string& relative) {
    fs::create_directories(fs::path(folder_ + "/" + relative).parent_path());
    testsupport::WriteBytes(folder_ + "/" + relative, "beeld");
  }
  uint32_t Item(const char16_t* path, uint32_t mediaKind = MediaSoort::Overig) {
    ARCHIVE m(tree->Materiaal().List().NewId());
    m.Path = Text(orvfMateriaalTekst, path);
    m.MediaKind = mediaKind;
    ARCHIVE_KOPPELING link;
    EXPECT_TRUE(tree->Materiaal().AddMateriaal(jan_, ObjectSoort::Persoon, m, link));
    return m.Number;
  }
  std::string PathOf(uint32_t item) {
    return tree->GetTextPool(orvfMateriaalTekst)->getText(tree->Materiaal().List().Get(item)->Path).ToUtf8();
  }
  std::string folder_;
  uint32_t jan_ = 0;
};

// Nothing lies at oud\hier.jpg, so the file is looked for by name below the material folder,
// whatever the case of its letters. The hit gives the new path weg\anders\Hier.JPG, in the
// spelling found on disk and with backslashes.
TEST_F(MateriaalTest, PathsAreMadeRelativeAndMovedFilesFoundAgain) {
  struct Case {
    const char16_t* stored;
    const char* onDisk;
    const char* expected;
  };
  Put("weg/anders/Hier.JPG");
  Put("thuis.jpg");
  // Kept in a variable because the table stores a bare pointer into it; a temporary would be gone
  // before that pointer is used.
  const UnicodeString withFolder = U(folder_ + "/thuis.jpg");
  const Case cases[] = {
      {u"\\\\thuis.jpg", nullptr, "thuis.jpg"},                  // leading backslashes go
      {u"oud\\hier.jpg", nullptr, "weg\\anders\\Hier.JPG"},     // moved, another case
      {withFolder.c_str(), nullptr, "thuis.jpg"},            // the material folder in front
      {u"$MATERIAAL\\zoek.jpg", nullptr, "$MATERIAAL\\zoek.jpg"},  // a placeholder is left alone
      {u"nergens.jpg", nullptr, "nergens.jpg"},                 // found nowhere
  };
  std::vector<uint32_t> items;
  for (const Case& c : cases) items.push_back(Item(c.stored));
  Pass(&Bestandreparatie::ControleerMateriaal);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(PathOf(items[i]), cases[i].expected) << i;
}

// A folder is no hit, and a folder that is a link is not entered.
TEST_F(MateriaalTest, OnlyRegularFilesAreFoundAndLinkedFoldersAreNotEntered) {
  // This makes a folder named foto.jpg, which a search by name alone would take for the file.
  fs::create_directories(folder_ + "/map/foto.jpg");
  const std::string outside = testsupport::ScratchFolder("buiten");
  testsupport::WriteBytes(outside + "/geheim.jpg", "x");
  // If this link were followed, geheim.jpg would be found outside the material folder and the
  // stored path would change.
  fs::create_directory_symlink(outside, folder_ + "/link");
  const uint32_t a = Item(u"foto.jpg");
  const uint32_t b = Item(u"geheim.jpg");
  Pass(&Bestandreparatie::ControleerMateriaal);
  EXPECT_EQ(PathOf(a), "foto.jpg");
  EXPECT_EQ(PathOf(b), "geheim.jpg");
}

// The stored path already fits the file, so the path gives no reason to touch the record; the
// media kind must still go from 4 to 0. The file holds a plain word and no image, so it is the
// name that marks it as a GIF, in capitals too.
TEST_F(MateriaalTest, AGifLosesItsMediaKindAlsoWhenItsPathIsRight) {
  Put("beeld.GIF");
  const uint32_t gif = Item(u"beeld.GIF", 4);
  Pass(&Bestandreparatie::ControleerMateriaal);
  EXPECT_EQ(tree->Materiaal().List().Get(gif)->MediaKind, 0u);
  ARCHIVE stored;
  // The list and the file each hold the media kind, so both are checked; a change in the list
  // alone would not last.
  ASSERT_EQ(tree->Materiaal().MaterialRecords().Read(stored, tree->Materiaal().List().Get(gif)->RecordNr), 1);
  EXPECT_EQ(stored.MediaKind, 0u);
}

TEST_F(MateriaalTest, WithoutAMaterialFolderNoRecordChanges) {
  // With a folder set, leading backslashes are removed, so an unchanged path here means that the
  // pass left the record alone.
  const uint32_t item = Item(u"\\\\ergens.jpg");
  tree->GetSettings().SetFilesPath(UnicodeString());
  Pass(&Bestandreparatie::ControleerMateriaal);
  EXPECT_EQ(PathOf(item), "\\\\ergens.jpg");
}

}  // namespace
