#include "checks/repair/thrBestandherstel.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

#include <filesystem>

#include "tests/checks/repair/RepairFixture.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using namespace repairtest;
namespace fs = std::filesystem;

class HerstelTest : public RepairTest {
 protected:
  // The one-sided link: a fact link of the person whose mirror is gone.
  void OneSidedFactLink(uint32_t person, uint32_t fact) {
    FEIT_KOPPELING link{person, ObjectSoort::Persoon, fact, ObjectSoort::Feit};
    ASSERT_TRUE(TestRepairFiles(*tree).fileFeitKoppeling.Add(link));
    for (uint32_t i = 0; i < tree->Feiten().Links().Count(); ++i) {
      const FEIT_KOPPELING& e = *tree->Feiten().Links()[i];
      if (e.Id1 == fact && e.ObjectSoort1 == ObjectSoort::Feit && e.Id2 == person) {
        ASSERT_TRUE(TestRepairFiles(*tree).fileFeitKoppeling.DeleteRange(i, i + 1, true));
        return;
      }
    }
    FAIL() << "no mirror";
  }
  // Bytes that belong to no record, put into a pool file between its first and second record.
  void DamagePool(orvf kind, uint32_t firstRecordSize) {
    TxtFile<char16_t>* pool = tree->GetTextPool(kind);
    const std::string file = pool->FileName().ToUtf8();
    const uint32_t listKind = pool->GetListKind();
    const bool cs = pool->IsCaseSensitive();
    pool->close();
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    std::string bytes = testsupport::ReadBytes(file);
    bytes.insert(firstRecordSize, std::string(6, '\xAB'));
    testsupport::WriteBytes(file, bytes);
    pool->Init(listKind, cs);
  }
  uint32_t PoolBytes(orvf kind) { return tree->GetTextPool(kind)->Size(); }
  std::vector<std::string> Texts(orvf kind) {
    std::vector<std::string> texts;
    const TxtFile<char16_t>* pool = tree->GetTextPool(kind);
    for (uint32_t i = 0; i < pool->getCount(); ++i) {
      uint32_t id = 0, link = 0;
      texts.push_back(pool->getTextByIdPos(static_cast<int>(i), id, link).ToUtf8());
    }
    return texts;
  }
};

// The damage of an interrupted or faulty run, each kind once: deleted slots, a death file cut in
// the middle of a slot, an index entry naming a deleted birth, an orphan fact, a fact link to a
// fact that is gone, a link without its mirror, an unused text and bytes between two texts at an
// offset that is 2 modulo 4.
TEST_F(HerstelTest, ADamagedTreeIsCleanedAndNothingLiveIsLost) {
  const uint32_t gone = Person(u"Weg", u"Weg");
  const uint32_t jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 2, 1900));
  const uint32_t piet = Person(u"Piet", u"Pietersen", Geslacht::Man);
  const uint32_t rel = Couple(jan, piet);
  for (uint32_t p : {gone, jan, piet}) ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(p)));
  const uint32_t goneBirthSlot = tree->Personen().BirthIndex()[0]->RecordNr;
  for (uint32_t p : {jan, piet}) ASSERT_TRUE(tree->Personen().AddOverlijden(OVERLIJDEN(p)));
  const uint32_t fact = Fact(jan);
  const uint32_t orphan = OrphanFact();
  OneSidedFactLink(piet, fact);
  FEIT_KOPPELING dangling{piet, ObjectSoort::Persoon, 777, ObjectSoort::Feit};
  ASSERT_TRUE(TestRepairFiles(*tree).fileFeitKoppeling.Add(dangling));
  const uint32_t unused = tree->GetTextPool(orvfPlaats)->WriteString(u"Nergensdorp", true);
  // The person "Weg" is gone, and his birth with him; an index entry naming the slot stayed behind.
  ASSERT_TRUE(tree->Personen().DeletePersoon(*tree->Personen().FindPersoonInLijst(gone)));
  ASSERT_GE(TestRepairFiles(*tree).fileGeboorteIdx.Add(GEBOORTE_IDX{gone, goneBirthSlot}), 0);
  DeletedPersonSlots(3);
  TestRepairFiles(*tree).fileOverlijden.Close();
  fs::resize_file(WorkFile("_so.qvf"), DataFileBase::kHeaderSize + DataFile<OVERLIJDEN>::SlotSize() + 10);
  DamagePool(orvfVoornaam, txt::kHeaderSize + 2 * 3 + 2);  // "Weg", the first first name
  ASSERT_FALSE(tree->CheckBestandsGrootte());

  FakeVenster window;
  EXPECT_EQ(RunNew<Bestandherstel>(&window), objHerstelWerker::Outcome::Done);

  EXPECT_EQ(window.GereedCount, 1);
  EXPECT_TRUE(window.Geslaagd);
  EXPECT_EQ(window.TotalPos, 100u);
  EXPECT_TRUE(tree->CheckBestandsGrootte());
  for (auto check : {IsPacked(TestRepairFiles(*tree).filePersoon), IsPacked(TestRepairFiles(*tree).fileGeboorte),
                     IsPacked(TestRepairFiles(*tree).fileOverlijden), IsPacked(TestRepairFiles(*tree).fileFeit)}) {
    EXPECT_TRUE(check);
  }
  // The live persons, with their new slots, and what hangs on them.
  ASSERT_NE(tree->Personen().FindPersoonInLijst(jan), nullptr);
  ASSERT_NE(tree->Personen().FindPersoonInLijst(piet), nullptr);
  EXPECT_EQ(tree->Personen().List().Count(), 2u);
  PERSOON stored;
  ASSERT_EQ(tree->Personen().PersonRecords().Read(stored, tree->Personen().FindPersoonInLijst(jan)->RecordNr), 1);
  EXPECT_EQ(stored.Number, jan);
  GEBOORTE birth;
  EXPECT_TRUE(tree->Personen().ReadBirthRecord(jan, birth));
  EXPECT_TRUE(tree->Personen().ReadBirthRecord(piet, birth));
  EXPECT_EQ(tree->Personen().BirthIndex().Count(), 2u);
  OVERLIJDEN death;
  EXPECT_TRUE(tree->Personen().ReadDeathRecord(jan, death));
  HUWELIJK relation;
  EXPECT_TRUE(tree->Relaties().ReadRelationRecord(rel, relation));
  std::vector<FEIT> facts;
  tree->Feiten().GetFactsUnfiltered(jan, ObjectSoort::Persoon, facts, -1, false);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(facts[0].Number, fact);
  EXPECT_EQ(tree->Feiten().List().Get(fact)->RecordNr, 0u);
  EXPECT_FALSE(tree->Feiten().List().Contains(orphan));
  // The links: Jan's stays with its mirror, the broken ones went.
  EXPECT_EQ(tree->Feiten().Links().Count(), 2u);
  EXPECT_EQ(tree->Feiten().Links().CountLinks(piet, ObjectSoort::Persoon), 0u);
  // The texts: the unused one went, the names behind the damage stayed.
  EXPECT_TRUE(tree->GetTextPool(orvfPlaats)->getText(unused).IsEmpty());
  for (const char* name : {"Jan", "Piet"}) {
    const auto texts = Texts(orvfVoornaam);
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
  }
  EXPECT_TRUE(Logged("Tekst (" + std::to_string(unused) + ") \"Nergensdorp\" verwijderd (wordt niet meer gebruikt)."));
  EXPECT_TRUE(Logged("Bestandsherstel Feitenkoppelingen: record verwijderd"));
  EXPECT_TRUE(Logged("Bestandsherstel persoon: pack bestand"));
  EXPECT_TRUE(Logged("Bestandsherstel geboorte: maak index."));

  // What the run wrote is what the next opening reads.
  SaveAndReopen();
  EXPECT_TRUE(tree->CheckBestandsGrootte());
  EXPECT_EQ(tree->Personen().List().Count(), 2u);
  EXPECT_TRUE(tree->Personen().ReadBirthRecord(piet, birth));
  EXPECT_TRUE(tree->Feiten().List().Contains(fact));
  EXPECT_FALSE(tree->Feiten().List().Contains(orphan));
}

// The pack threshold: PackFactor percent of the slots deleted, equality included; a forced pack
// and a file cut short pack whatever the count says.
TEST_F(HerstelTest, AFileIsPackedFromPackFactorPercentOfDeletedSlots) {
  struct Case {
    uint32_t deleted;
    bool force;
    bool skipped;
  };
  const Case cases[] = {{1, false, true}, {2, false, false}, {0, false, true}, {0, true, false}};
  for (const Case& c : cases) {
    DataFile<GROEP>& file = TestRepairFiles(*tree).fileGroep;
    while (file.Count() < 20) {
      GROEP g;
      g.Number = file.Count() + 1;
      ASSERT_TRUE(file.Append(g, true));
    }
    for (uint32_t i = 0; i < c.deleted; ++i) ASSERT_TRUE(file.Delete(i, true));
    auto worker = Alone<Bestandherstel>();
    EXPECT_EQ(worker->SkipPack(c.force, file), c.skipped) << c.deleted << " " << c.force;
    file.SetDeletedCount(0);
  }
  EXPECT_TRUE(Logged("Bestandsherstel Groep: geen pack, want 1 verwijderde records van de 20"));
}

TEST_F(HerstelTest, AnErrorInAStepKeepsNothingTheRunChanged) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  DeletedPersonSlots(4);
  tree->GetTextPool(orvfPlaats)->WriteString(u"Nergensdorp", true);
  ASSERT_TRUE(tree->Save());
  const std::string before = testsupport::ReadBytes(WorkFile("_sp.qvf"));
  const uint32_t slotBefore = tree->Personen().FindPersoonInLijst(jan)->RecordNr;

  testsupport::ExpectBoxes(1);
  FakeVenster window;
  auto worker = Make<Bestandherstel>(&window);
  worker->OnStep = [](uint32_t stap) {
    if (stap == 3) throw Exception(u"proeffout");
  };
  Run(*worker);

  EXPECT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Failed);
  EXPECT_EQ(window.GereedCount, 1);
  EXPECT_FALSE(window.Geslaagd);
  const auto boxes = testsupport::ShownTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "Tijdens het bestand opschonen is de volgende fout opgetreden:\r\n\r\nproeffout\r\n\r\nHerstart Orvelin om het "
            "probleem op te lossen. Zet een recente veiligheidskopie terug als het probleem zich dan nog steeds "
            "voordoet.");
  // The persons step had packed the file: none of it reached the folder, and memory is back too.
  EXPECT_EQ(testsupport::ReadBytes(WorkFile("_sp.qvf")), before);
  EXPECT_EQ(tree->Personen().PersonRecords().Count(), 5u);
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(jan)->RecordNr, slotBefore);
  EXPECT_TRUE(tree->IsDirect());
}

TEST_F(HerstelTest, AStopEndsTheRunWithoutItsFinish) {
  Person(u"Jan", u"Jansen");
  const uint32_t unused = tree->GetTextPool(orvfPlaats)->WriteString(u"Nergensdorp", true);
  FakeVenster window;
  auto worker = Make<Bestandherstel>(&window);
  worker->OnStep = [&worker](uint32_t stap) {
    if (stap == 2) worker->Stop();
  };
  Run(*worker);
  EXPECT_EQ(worker->GetOutcome(), objHerstelWerker::Outcome::Stopped);
  EXPECT_EQ(window.GereedCount, 0);
  EXPECT_EQ(window.TotalPos, 2u) << "steps 1 and 2";
  EXPECT_EQ(tree->GetTextPool(orvfPlaats)->getText(unused).ToUtf8(), "Nergensdorp") << "the text step never ran";
}

class LinkPackTest : public HerstelTest {
 protected:
  void PackLinks() {
    auto worker = Alone<Bestandherstel>();
    InMemory([&] { worker->PackJoinFiles(); });
  }
};

// Which links go: a side whose person or material is gone; never a side of kind 2 or above 6.
TEST_F(LinkPackTest, ALinkGoesWhenASideIsGoneAndStaysForSidesThatAreNotLookedUp) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  struct Case {
    FEIT_KOPPELING link;
    bool stays;
  };
  const Case cases[] = {
      {{jan, ObjectSoort::Persoon, 5, 2}, true},
      {{jan, ObjectSoort::Persoon, 6, 9}, true},
      {{jan, ObjectSoort::Persoon, 88, ObjectSoort::Materiaal}, false},
      {{555, ObjectSoort::Persoon, jan, 2}, false},
  };
  for (const Case& c : cases) ASSERT_TRUE(TestRepairFiles(*tree).fileFeitKoppeling.Add(c.link));
  PackLinks();
  for (const Case& c : cases) {
    FEIT_KOPPELING found;
    EXPECT_EQ(tree->Feiten().Links().Find(c.link.Id1, c.link.ObjectSoort1, c.link.Id2, c.link.ObjectSoort2, found),
              c.stays)
        << c.link.Id2 << "/" << c.link.ObjectSoort2;
  }
}

TEST_F(LinkPackTest, TheLinksOfAGroupThatIsGoneLeaveAllAtOnceWithoutALogLine) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  const uint32_t piet = Person(u"Piet", u"Pietersen");
  GROEP group;
  ASSERT_TRUE(tree->Groepen().AddGroep(group));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(jan, ObjectSoort::Persoon, group.Number));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(jan, ObjectSoort::Persoon, 40));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(piet, ObjectSoort::Persoon, 40));
  PackLinks();
  EXPECT_EQ(tree->Groepen().Links().Count(), 2u) << "the existing group's link and its mirror";
  EXPECT_TRUE(tree->Groepen().IsGroepLid(jan, group.Number));
  EXPECT_FALSE(Logged("Groepkoppelingen: record verwijderd"));
}

class TextPackTest : public HerstelTest {
 protected:
  void PackTexts() {
    auto worker = Alone<Bestandherstel>();
    InMemory([&] { worker->PackTxtFiles(); });
  }
};

// Unused texts go in ascending order of their ids; a text another text links to stays; the match
// URL prefixes, whose users no collection knows, all stay.
TEST_F(TextPackTest, UnusedTextsGoExceptThoseLinkedToAndTheMatchPrefixes) {
  TxtFile<char16_t>* places = tree->GetTextPool(orvfPlaats);
  const uint32_t b = places->WriteString(u"Beta", true);
  const uint32_t a = places->WriteString(u"Alfa", true);
  const uint32_t target = places->WriteString(u"Doel", true);
  const uint32_t linker = places->WriteString(u"Verwijzer", true);
  ASSERT_TRUE(places->SetLink(linker, target, true));
  const uint32_t prefix = tree->GetTextPool(orvfMatchUrlPrefix)->WriteString(u"https://voorbeeld/", true);
  PackTexts();
  EXPECT_TRUE(places->getText(a).IsEmpty());
  EXPECT_TRUE(places->getText(b).IsEmpty());
  EXPECT_EQ(places->getText(target).ToUtf8(), "Doel");
  EXPECT_EQ(tree->GetTextPool(orvfMatchUrlPrefix)->getText(prefix).ToUtf8(), "https://voorbeeld/");
  const std::string log = LogText();
  EXPECT_LT(log.find("(" + std::to_string(b) + ") \"Beta\""), log.find("(" + std::to_string(a) + ") \"Alfa\""));
}

// A pool with enough dead records is rewritten to exactly its live records, its case rule kept.
TEST_F(TextPackTest, APoolWithEnoughDeadRecordsIsRewrittenToItsLiveRecords) {
  const uint32_t jan = Person(u"Jan", u"Jansen");
  TxtFile<char16_t>* names = tree->GetTextPool(orvfVoornaam);
  names->WriteString(u"Klaas", true);
  DamagePool(orvfVoornaam, txt::kHeaderSize + 2 * 3 + 2);
  const bool cs = names->IsCaseSensitive();
  PackTexts();
  EXPECT_EQ(names->Size(), txt::kHeaderSize + 8u) << "only \"Jan\" is left";
  EXPECT_EQ(names->IsCaseSensitive(), cs);
  EXPECT_EQ(names->getText(tree->Personen().FindPersoonInLijst(jan)->FirstNames).ToUtf8(), "Jan");
  EXPECT_TRUE(Logged("Bestandsherstel teksten: bestand Voornaam."));
}

}  // namespace
