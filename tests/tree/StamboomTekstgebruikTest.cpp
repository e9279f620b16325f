// The texts in use per value list, checked against a scan of the record files' bytes that this test
// makes itself from the stored layouts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The start of every live record of a data file: a 20-byte header, then slots of a 4-byte state
// (0 live) and the record.
std::vector<size_t> LiveRecords(const std::string& bytes, size_t recordSize) {
  std::vector<size_t> records;
  for (size_t slot = 20; slot + 4 + recordSize <= bytes.size(); slot += 4 + recordSize) {
    if (U32(bytes, slot) == 0) records.push_back(slot + 4);
  }
  return records;
}

// Entries of an index or link file: a 20-byte header, then the entries.
std::vector<size_t> Entries(const std::string& bytes, size_t entrySize) {
  std::vector<size_t> entries;
  for (size_t at = 20; at + entrySize <= bytes.size(); at += entrySize) entries.push_back(at);
  return entries;
}

struct Field {
  const char* suffix;
  size_t size;
  bool link;  // a link file, not a data file
  size_t offset;
  int pool;
};

// Every stored field that holds a text id, with the pool it names. Fact values (byte 40) go by the
// fact's kind and are handled apart.
const Field kFields[] = {
    {"_sp", 144, false, 76, 0},   {"_sp", 144, false, 80, 1},   {"_sp", 144, false, 84, 2},
    {"_sp", 144, false, 88, 3},   {"_sp", 144, false, 92, 3},   {"_sp", 144, false, 100, 5},
    {"_sp", 144, false, 104, 5},  {"_sp", 144, false, 108, 5},  {"_sp", 144, false, 112, 5},
    {"_sp", 144, false, 116, 11}, {"_sp", 144, false, 120, 11}, {"_sp", 144, false, 124, 11},
    {"_sp", 144, false, 128, 12}, {"_sp", 144, false, 132, 12}, {"_sp", 144, false, 136, 12},
    {"_sp", 144, false, 140, 12}, {"_sh", 72, false, 20, 5},    {"_sh", 72, false, 32, 5},
    {"_sh", 72, false, 44, 5},    {"_sh", 72, false, 56, 5},    {"_sh", 72, false, 60, 9},
    {"_sh", 72, false, 68, 12},   {"_sh", 72, false, 24, 13},   {"_sh", 72, false, 36, 13},
    {"_sh", 72, false, 48, 13},   {"_sh", 72, false, 64, 13},   {"_sr", 40, false, 24, 5},
    {"_sr", 40, false, 28, 13},   {"_sr", 40, false, 32, 13},   {"_sr", 40, false, 36, 13},
    {"_so", 40, false, 28, 5},    {"_so", 40, false, 20, 10},   {"_so", 40, false, 24, 13},
    {"_so", 40, false, 32, 13},   {"_so", 40, false, 36, 13},   {"_sf", 64, false, 36, 13},
    {"_sf", 64, false, 44, 5},    {"_sf", 64, false, 48, 6},    {"_sf", 64, false, 52, 7},
    {"_sf", 64, false, 56, 8},    {"_sf", 64, false, 60, 12},   {"_bn", 24, false, 8, 12},
    {"_bn", 24, false, 16, 12},   {"_ma", 28, false, 4, 14},    {"_ma", 28, false, 8, 14},
    {"_makp", 28, true, 20, 14},  {"_gr", 20, false, 4, 23},    {"_mm", 124, false, 24, 25},
};

// The pool of a fact's value by its kind (0 address ... 10 mention).
int FactValuePool(uint32_t kind) {
  static const int pools[] = {4, 4, 4, 21, 15, 16, 17, 18, 19, 20, 24};
  return kind < 11 ? pools[kind] : 4;
}

orvf PoolOfNumber(int number) {
  for (const TextPoolKind& kind : kTextPools) {
    if (static_cast<int>(kind.PoolNumber) == number) return kind.Kind;
  }
  ADD_FAILURE() << "no pool " << number;
  return orvfCode;
}

class TextUsage : public persontest::TreeTest {
 protected:
  void TearDown() override {
    StamboomTeksten::SetAantekeningTeksten(nullptr);
    persontest::TreeTest::TearDown();
  }

  // A new text of the pool (0-25); `used` records it for the check that unused texts stay out.
  uint32_t T(int pool, bool used = true) {
    const uint32_t id = Text(PoolOfNumber(pool), (u"tekst " + IntToStr(++counter_)).c_str());
    (used ? used_ : unused_)[pool].insert(id);
    return id;
  }

  // Ids by pool as the record files hold them.
  std::map<int, std::set<uint32_t>> ScanFiles() {
    EXPECT_TRUE(tree->FlushAll());
    std::map<int, std::set<uint32_t>> scan;
    const std::string base = tree->GetBasePath().ToUtf8();
    std::map<std::string, std::string> files;
    auto bytesOf = [&](const char* suffix) -> const std::string& {
      auto [it, fresh] = files.try_emplace(suffix);
      if (fresh) it->second = testsupport::ReadBytes(base + suffix + ".qvf");
      return it->second;
    };
    for (const Field& f : kFields) {
      const std::string& bytes = bytesOf(f.suffix);
      for (size_t at : f.link ? Entries(bytes, f.size) : LiveRecords(bytes, f.size)) {
        scan[f.pool].insert(U32(bytes, at + f.offset));
      }
    }
    const std::string& facts = bytesOf("_sf");
    for (size_t at : LiveRecords(facts, 64)) scan[FactValuePool(U32(facts, at + 4))].insert(U32(facts, at + 40));
    return scan;
  }

  std::map<int, std::set<uint32_t>> used_;
  std::map<int, std::set<uint32_t>> unused_;
  int counter_ = 0;
};

TEST_F(TextUsage, EveryFieldOfEveryRecordIsCounted) {
  // A person with every text field, and one that a filter hides from the view.
  PERSOON_REC p;
  p.Code = T(0);
  p.Surname = T(1);
  p.NamePrefix = T(2);
  p.FirstNames = T(3);
  p.CallName = T(3);
  p.BirthPlace = T(5);
  p.BaptismPlace = T(5);
  p.DeathPlace = T(5);
  p.BurialPlace = T(5);
  p.ResearchCategory1 = T(11);
  p.ResearchCategory2 = T(11);
  p.ResearchCategory3 = T(11);
  p.Note = T(12);
  p.BirthNote = T(12);
  p.DeathNote = T(12);
  p.PermissionNote = T(12);
  const uint32_t person = tree->Personen().AddPersoon(p, true);
  PERSOON_REC h;
  h.Surname = T(1);
  const uint32_t hidden = tree->Personen().AddPersoon(h, true);
  tree->Personen().FilterPersonenLijst({hidden}, {});
  const uint32_t partner = Person(u"Partner", nullptr);
  used_[3].insert(Rec(partner).FirstNames);

  HUWELIJK r(tree->Relaties().NewHuwelijkId());
  r.Partner1 = person;
  r.Partner2 = partner;
  r.BannsPlace = T(5);
  r.StartPlace = T(5);
  r.ChurchPlace = T(5);
  r.DivorcePlace = T(5);
  r.DivorceReason = T(9);
  r.Note = T(12);
  r.BannsSource = T(13);
  r.StartSource = T(13);
  r.ChurchSource = T(13);
  r.DivorceSource = T(13);
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(r));
  ASSERT_TRUE(Link(person, partner, RelatieType::Partner, r.RelationId));

  GEBOORTE b(person);
  b.BaptismPlace = T(5);
  b.RegistrationSource = T(13);
  b.BirthSource = T(13);
  b.BaptismSource = T(13);
  ASSERT_TRUE(tree->Personen().AddGeboorte(b));
  OVERLIJDEN d(person);
  d.BurialPlace = T(5);
  d.CauseOfDeath = T(10);
  d.DeathSource = T(13);
  d.BurialSource = T(13);
  d.RegistrationSource = T(13);
  ASSERT_TRUE(tree->Personen().AddOverlijden(d));

  // Facts of every kind, each with every field filled.
  for (int32_t kind = FeitSoort::Adres; kind <= FeitSoort::Vermelding; ++kind) {
    FEIT f;
    f.Kind = kind;
    f.Value = T(FactValuePool(static_cast<uint32_t>(kind)));
    f.Source = T(13);
    f.Place = T(5);
    f.Country = T(6);
    f.Occupation = T(7);
    f.Religion = T(8);
    f.Note = T(12);
    ASSERT_NE(tree->Feiten().AddFeit(person, ObjectSoort::Persoon, f, false), 0u);
  }

  BRON source(1);
  source.Archive = T(12);
  source.Note = T(12);
  ASSERT_TRUE(TestRepairFiles(*tree).fileBron.Append(source, true));
  ARCHIVE item(1);
  item.Path = T(14);
  item.Description = T(14);
  ARCHIVE_KOPPELING link;
  link.OmschrijvingId = T(14);
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, item, link));
  GROEP group;
  group.NameId = T(23);
  ASSERT_TRUE(tree->Groepen().AddGroep(group));
  MyHeritageMatch match;
  match.Persoon = person;
  match.Soort = 1;
  match.LinkTextId = T(25);
  ASSERT_TRUE(tree->Matches().AddMatch(match, true));

  // Texts no record refers to, in every pool.
  for (int pool = 0; pool < kTextPoolCount; ++pool) {
    if (pool != 22) T(pool, false);
  }

  const std::map<int, std::set<uint32_t>> scan = ScanFiles();
  for (int pool = 0; pool < kTextPoolCount; ++pool) {
    if (pool == 22) continue;
    const std::set<uint32_t> found = tree->Teksten().GetGebruikteTekstIds(pool);
    const auto scanned = scan.find(pool);
    if (scanned != scan.end()) {
      for (uint32_t id : scanned->second) EXPECT_TRUE(found.count(id)) << "pool " << pool << " id " << id;
    }
    for (uint32_t id : used_[pool]) EXPECT_TRUE(found.count(id)) << "pool " << pool << " id " << id;
    for (uint32_t id : unused_[pool]) EXPECT_FALSE(found.count(id)) << "pool " << pool << " id " << id;
  }
  // Every pool that records refer to was filled by the fixture.
  for (const auto& [pool, ids] : scan) EXPECT_FALSE(used_[pool].empty()) << pool;

  // What the fixture uses is also what the files hold, after a reopen.
  SaveAndReopen();
  for (int pool : {1, 5, 12, 13, 14, 25}) {
    const std::set<uint32_t> found = tree->Teksten().GetGebruikteTekstIds(pool);
    for (uint32_t id : used_[pool]) EXPECT_TRUE(found.count(id)) << "pool " << pool << " id " << id;
  }
}

TEST_F(TextUsage, PoolsOutsideTheRangeAreEmpty) {
  Person(u"Jan", u"Jansen");
  for (int pool : {26, -1, 1000}) EXPECT_TRUE(tree->Teksten().GetGebruikteTekstIds(pool).empty()) << pool;
  // A second call starts afresh.
  EXPECT_FALSE(tree->Teksten().GetGebruikteTekstIds(1).empty());
  EXPECT_TRUE(tree->Teksten().GetGebruikteTekstIds(26).empty());
}

TEST_F(TextUsage, RefusedWhileAnotherThreadHoldsTheFiles) {
  Person(u"Jan", u"Jansen");
  persontest::FilesOwnedElsewhere repair;
  EXPECT_THROW(tree->Teksten().GetGebruikteTekstIds(1), Exception);
}

TEST_F(TextUsage, DeletedRecordsNoLongerCount) {
  const uint32_t gone = Person(u"Weg", u"Verdwenen");
  const uint32_t surname = Rec(gone).Surname;
  EXPECT_TRUE(tree->Teksten().GetGebruikteTekstIds(1).count(surname));
  ASSERT_TRUE(tree->Personen().DeletePersoon(*tree->Personen().FindPersoonInLijst(gone)));
  EXPECT_FALSE(tree->Teksten().GetGebruikteTekstIds(1).count(surname));
}

TEST_F(TextUsage, NotesComeFromTheNotesTreeOrNotAtAll) {
  // Without the notes subsystem nothing can say which note texts are used: an empty answer would
  // let a caller delete them all.
  EXPECT_THROW(tree->Teksten().GetGebruikteTekstIds(22), Exception);
  StamboomTeksten::SetAantekeningTeksten([](const Stamboom&, std::set<uint32_t>& ids) { ids.insert(17); });
  EXPECT_EQ(tree->Teksten().GetGebruikteTekstIds(22), std::set<uint32_t>{17});
  StamboomTeksten::SetAantekeningTeksten(
      [](const Stamboom&, std::set<uint32_t>&) { throw Exception(u"Fout in aantekeningenbestand"); });
  EXPECT_THROW(tree->Teksten().GetGebruikteTekstIds(22), Exception);
}

}  // namespace
