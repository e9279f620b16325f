#pragma once
// Damaged trees: a small saved tree with a record of every kind, and a table of damages, each the
// smallest change to one container member that breaks a promise of its format. The opening must
// name each; the file repair mends those that what the files hold suffices for.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace damagedtree {

using testsupport::ReadBytes;
using treetest::U;

inline uint32_t WordAt(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}
inline void PutWord(std::string& bytes, size_t at, uint32_t word) { std::memcpy(bytes.data() + at, &word, 4); }

// The message of an opening that could not read every record file.
inline constexpr const char* kReadFailure = "Bij het openen van de stamboom is de volgende fout opgetreden:";
// Where the text-pool record at `at` ends.
inline size_t PoolRecordEnd(const std::string& bytes, size_t at) { return at + 16 + WordAt(bytes, at + 12); }

// Two persons with births, partners of each other with a relation record; the first also with a
// death, a fact, a source and material, each record holding a text.
inline std::string SavedTree(const std::string& path) {
  Stamboom maker(nullptr, true);
  EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  Stamboom tree(nullptr, true);
  EXPECT_TRUE(tree.Open(U(path), false));
  const auto text = [&tree](orvf pool, const char16_t* value) { return tree.GetTextPool(pool)->WriteString(value, true); };
  uint32_t numbers[2] = {};
  const char16_t* names[2][2] = {{u"Jansen", u"Jan"}, {u"Pietersen", u"Marie"}};
  for (int i = 0; i < 2; ++i) {
    PERSOON_REC person;
    person.Surname = text(orvfAchternaam, names[i][0]);
    person.FirstNames = text(orvfVoornaam, names[i][1]);
    numbers[i] = tree.Personen().AddPersoon(person, true);
    GEBOORTE birth(numbers[i]);
    birth.BirthSource = text(orvfBronTekst, u"Doopboek");
    EXPECT_TRUE(tree.Personen().AddGeboorte(birth));
  }
  RELATIE_IDX link(numbers[0]);
  link.Verwant = numbers[1];
  link.Type = RelatieType::Partner;
  EXPECT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, false));
  HUWELIJK relation(tree.Relaties().NewHuwelijkId());
  relation.Partner1 = numbers[0];
  relation.Partner2 = numbers[1];
  relation.StartPlace = text(orvfPlaats, u"Utrecht");
  EXPECT_TRUE(tree.Relaties().AddHuwelijk(relation));
  OVERLIJDEN death(numbers[0]);
  death.CauseOfDeath = text(orvfOorzaakOverlijden, u"Ouderdom");
  EXPECT_TRUE(tree.Personen().AddOverlijden(death));
  FEIT fact;
  fact.Place = text(orvfPlaats, u"Utrecht");
  EXPECT_NE(tree.Feiten().AddFeit(numbers[0], ObjectSoort::Persoon, fact, false), 0u);
  BRON source(1);
  source.Note = text(orvfNotitie, u"Archief");
  EXPECT_TRUE(TestRepairFiles(tree).fileBron.Append(source, true));
  ARCHIVE item(1);
  item.Path = text(orvfMateriaalTekst, u"foto.jpg");
  ARCHIVE_KOPPELING material;
  EXPECT_TRUE(tree.Materiaal().AddMateriaal(numbers[0], ObjectSoort::Persoon, item, material));
  EXPECT_TRUE(tree.Save());
  return ReadBytes(path);
}

// The record in the first slot of a data file begins after the header and the slot's state word.
constexpr size_t kFirstRecord = 24;

struct Damage {
  const char* what;
  const char16_t* member;
  std::function<void(std::string&)> change;
  std::string named;  // what the message must name: the file and the rule
  bool mendable;      // whether the file repair can mend it from what the files hold
  uint32_t persons = 2;  // the persons the repair leaves
  bool unreadable = false;  // the opening fails to read it and says so, instead of the damage message
};

inline const Damage kDamages[] = {
    {"a person file cut in a record", u"file_sp.qvf", [](std::string& b) { b.resize(b.size() - 5); },
     "Persoon: bestandsgrootte klopt niet", false},
    {"a surname pool cut in half", u"file_an.qvf", [](std::string& b) { b.resize(b.size() / 2); },
     "Achternaam: verwijzingen naar teksten die ontbreken", true},
    {"a text without its terminating zero", u"file_an.qvf",
     [](std::string& b) { b[PoolRecordEnd(b, 0) - 2] = 'x'; },
     "Achternaam: teksten niet aaneengesloten of zonder afsluitende nul", false},
    {"a page of zeros over a record's tag", u"file_vn.qvf",
     [](std::string& b) { PutWord(b, PoolRecordEnd(b, 0), 0); },
     "Voornaam: teksten niet aaneengesloten of zonder afsluitende nul", false},
    {"a text id past the pool", u"file_vn.qvf", [](std::string& b) { PutWord(b, 4, 900); },
     "Voornaam: verwijzingen naar teksten die ontbreken", true},
    {"a text id stored twice", u"file_an.qvf",
     [](std::string& b) { PutWord(b, PoolRecordEnd(b, 0) + 4, WordAt(b, 4)); }, "Achternaam: tekstnummers dubbel", false},
    {"the relation index cut to 31 bytes", u"file_kp.qvf", [](std::string& b) { b.resize(31); },
     "Koppelingen index: bestandsgrootte klopt niet", true},
    {"a relation index grown by a byte", u"file_kp.qvf", [](std::string& b) { b += 'x'; },
     "Koppelingen index: bestandsgrootte klopt niet", true},
    {"a link without its mirror", u"file_kp.qvf", [](std::string& b) { b.resize(b.size() - 32); },
     "Koppelingen index: koppelingen zonder tegenhanger", true},
    {"birth index entries out of order", u"file_xpi.qvf",
     [](std::string& b) {
       const std::string first = b.substr(20, 8);
       b.replace(20, 8, b.substr(28, 8));
       b.replace(28, 8, first);
     },
     "Geboorte index: niet gesorteerd", true},
    {"a birth key stored twice", u"file_xpi.qvf", [](std::string& b) { b.insert(20, b.substr(20, 8)); },
     "Geboorte index: sleutels dubbel", true},
    {"a birth record number past the birth file", u"file_xpi.qvf", [](std::string& b) { PutWord(b, 24, 7); },
     "Geboorte index: recordnummers buiten het bestand", true},
    // Text ids of every kind of record, each pointing past its pool.
    {"a birth's source past the pool", u"file_sr.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 32, 900); },
     "Bron: verwijzingen naar teksten die ontbreken", true},
    {"a death's cause past the pool", u"file_so.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 20, 900); },
     "Oorzaak overlijden: verwijzingen naar teksten die ontbreken", true},
    {"a relation's place past the pool", u"file_sh.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 32, 900); },
     "Plaats: verwijzingen naar teksten die ontbreken", true},
    {"a fact's note past the pool", u"file_sf.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 60, 900); },
     "Notitie: verwijzingen naar teksten die ontbreken", true},
    {"a source's archive past the pool", u"file_bn.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 8, 900); },
     "Notitie: verwijzingen naar teksten die ontbreken", true},
    {"a material item's path past the pool", u"file_ma.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 4, 900); },
     "Materiaal: verwijzingen naar teksten die ontbreken", true},
    // Damage that reads as another tree: each file still whole in its framing.
    {"a person number twice in the person file", u"file_sp.qvf",
     [](std::string& b) { PutWord(b, kFirstRecord, WordAt(b, kFirstRecord + 148)); }, "Persoon: nummers dubbel", true,
     1},
    {"a birth index entry naming another birth's slot", u"file_xpi.qvf",
     [](std::string& b) {
       const uint32_t first = WordAt(b, 24);
       PutWord(b, 24, WordAt(b, 32));
       PutWord(b, 32, first);
     },
     "Geboorte index: verwijzingen naar andere records", true},
    {"a relation-record index missing its relation", u"file_xhi.qvf", [](std::string& b) { b.resize(20); },
     "Huwelijk index: records die de index mist", true},
    {"link type 255 in both links", u"file_kp.qvf",
     [](std::string& b) {
       b[20 + 12] = b[52 + 12] = '\xff';
       b[20 + 13] = b[52 + 13] = 0;
     },
     "Koppelingen index: waarden buiten hun bereik", false},
    {"relation type 255", u"file_sh.qvf", [](std::string& b) { b[kFirstRecord + 12] = '\xff'; },
     "Huwelijk: waarden buiten hun bereik", false},
    {"sex 5", u"file_sp.qvf", [](std::string& b) { b[kFirstRecord + 32] = 5; }, "Persoon: waarden buiten hun bereik",
     false},
    {"a person's burial kind 135", u"file_sp.qvf", [](std::string& b) { b[kFirstRecord + 21] = '\x87'; },
     "Persoon: waarden buiten hun bereik", false},
    {"a death's burial kind 135", u"file_so.qvf", [](std::string& b) { b[kFirstRecord + 16] = '\x87'; },
     "Overlijden: waarden buiten hun bereik", false},
    {"fact kind 38", u"file_sf.qvf", [](std::string& b) { PutWord(b, kFirstRecord + 4, 38); },
     "Feit: waarden buiten hun bereik", false},
    {"a zero unit inside a text", u"file_an.qvf", [](std::string& b) { b[16 + 2] = b[16 + 3] = 0; },
     "Achternaam: teksten met een nul erin", false},
    {"the last text of a pool torn", u"file_vn.qvf", [](std::string& b) { b.resize(b.size() - 2); },
     "Voornaam: laatste tekst onvolledig", true},
    {"a link file grown by 1 MiB of 0xFF", u"file_makp.qvf", [](std::string& b) { b.append(1 << 20, '\xff'); },
     "Materiaalkoppelingen: waarden buiten hun bereik", true},
    {"a group link file grown by 1 MiB of 0xFF", u"file_grkp.qvf",
     [](std::string& b) {
       b.resize(std::max<size_t>(b.size(), 20));
       b.append(1 << 20, '\xff');
     },
     "Groepkoppelingen: waarden buiten hun bereik", true},
};

// Every record file of the saved tree damaged in each way that a crash or a stray write leaves:
// a page of zeros over a data file's last slot, a state word that is neither live nor deleted, a
// header of an index or link file cut short or written over, a mirror that differs from its link
// in one field. The table above, then these.
inline std::vector<Damage> AllDamages() {
  std::vector<Damage> all(std::begin(kDamages), std::end(kDamages));
  struct DataMember {
    const char16_t* member;
    const char* name;
    size_t slot;
  };
  const DataMember data[] = {{u"file_sp.qvf", "Persoon", 148}, {u"file_sr.qvf", "Geboorte", 44},
                             {u"file_sh.qvf", "Huwelijk", 76}, {u"file_so.qvf", "Overlijden", 44},
                             {u"file_sf.qvf", "Feit", 68},     {u"file_bn.qvf", "Bronnen", 28},
                             {u"file_ma.qvf", "Materiaal", 32}};
  for (const DataMember& m : data) {
    const uint32_t persons = std::u16string_view(m.member) == u"file_sp.qvf" ? 1 : 2;
    all.push_back({"a page of zeros over a slot", m.member,
                   [slot = m.slot](std::string& b) { std::fill(b.end() - static_cast<ptrdiff_t>(slot), b.end(), 0); },
                   std::string(m.name) + ": records zonder nummer", true, persons});
    all.push_back({"a state word neither live nor deleted", m.member, [](std::string& b) { PutWord(b, 20, 7); },
                   std::string(m.name) + ": onbekende recordstatus", true, persons});
  }
  const std::pair<const char16_t*, const char*> indexes[] = {
      {u"file_kp.qvf", "Koppelingen index"},       {u"file_xpi.qvf", "Geboorte index"},
      {u"file_xhi.qvf", "Huwelijk index"},         {u"file_xoi.qvf", "Overlijden index"},
      {u"file_gri.qvf", "Groep index"},            {u"file_cii.qvf", "Conditie index"},
      {u"file_mmi.qvf", "MyHeritage Match index"}, {u"file_mvi.qvf", "MyHeritage Value Add index"},
      {u"file_makp.qvf", "Materiaalkoppelingen"},  {u"file_sfkp.qvf", "Feitenkoppelingen"},
      {u"file_bnkp.qvf", "Bronnenkoppelingen"},    {u"file_grkp.qvf", "Groepkoppelingen"}};
  for (const auto& [member, name] : indexes) {
    // A plain index shorter than its header cannot be read; a link file's is read as empty.
    const bool links = std::u16string_view(member).ends_with(u"kp.qvf") && std::u16string_view(member) != u"file_kp.qvf";
    all.push_back({"a header cut short", member, [](std::string& b) { b.resize(12); },
                   links ? std::string(name) + ": bestandsgrootte klopt niet" : "Leesfout in bestand " + std::string(name),
                   links, 2, !links});
    all.push_back({"a header written over", member,
                   [](std::string& b) {
                     b.resize(std::max<size_t>(b.size(), 20));
                     PutWord(b, 8, 3);
                   },
                   std::string(name) + ": kop beschadigd", true});
  }
  // The first entry of each file: the relation index's reliability, kind and relation number, the
  // material link's order, description and flag.
  const std::tuple<const char16_t*, size_t, uint32_t, const char*> mirrors[] = {
      {u"file_kp.qvf", 16, 2, "Koppelingen index"},   {u"file_kp.qvf", 20, 1, "Koppelingen index"},
      {u"file_kp.qvf", 8, 5, "Koppelingen index"},    {u"file_makp.qvf", 16, 9, "Materiaalkoppelingen"},
      {u"file_makp.qvf", 20, 1, "Materiaalkoppelingen"}, {u"file_makp.qvf", 24, 1, "Materiaalkoppelingen"}};
  for (const auto& [member, at, value, name] : mirrors) {
    all.push_back({"a mirror that differs in one field", member,
                   [at, value](std::string& b) { PutWord(b, 20 + at, WordAt(b, 20 + at) ^ value); },
                   std::string(name) + ": koppelingen zonder tegenhanger", true});
  }
  all.push_back({"a value-add file grown by a byte", u"file_mv.qvf", [](std::string& b) { b += 'x'; },
                 "MyHeritage Value Add: bestandsgrootte klopt niet", false});
  return all;
}

// The container at `path` with the damage applied to its member; answers whether it has that member.
inline bool WriteDamaged(const std::string& path, const std::string& saved, const Damage& d) {
  testcontainer::Decoded decoded = testcontainer::Decode(saved);
  bool found = false;
  for (testcontainer::Member& m : decoded.Members) {
    if (m.Name != d.member) continue;
    d.change(m.Bytes);
    found = true;
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  testsupport::WriteBytes(path, testcontainer::Encode(decoded.Record, decoded.Members));
  return found;
}

}  // namespace damagedtree
