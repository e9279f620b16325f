#pragma once
// A tree whose places, notes and group names are used in known ways, for the tests of the users
// index, the rewrite and the value-list window; and a reader of the stored files that decodes the
// record live and text records itself, so that a check of the files does not lean on the code it
// checks.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "tests/lists/ListsFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace valuelisttest {

// The live live of a stored data file: each record's bytes after its status word.
inline std::vector<std::string> LiveSlots(const std::string& path, size_t recordSize) {
  const std::string bytes = FileSystem::ReadFileBytes(UnicodeString::FromUtf8(path));
  std::vector<std::string> live;
  const size_t slot = recordSize + 4;
  for (size_t at = 20; at + slot <= bytes.size(); at += slot) {
    uint32_t status = 0;
    std::memcpy(&status, bytes.data() + at, 4);
    if (status == 0) live.push_back(bytes.substr(at + 4, recordSize));
  }
  return live;
}

inline uint32_t WordAt(const std::string& record, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, record.data() + offset, 4);
  return word;
}

// The live texts of a stored pool: id -> link.
inline std::map<uint32_t, uint32_t> StoredTexts(const std::string& path) {
  const std::string bytes = FileSystem::ReadFileBytes(UnicodeString::FromUtf8(path));
  std::map<uint32_t, uint32_t> texts;
  for (size_t at = 0; at + 16 <= bytes.size();) {
    const uint32_t id = WordAt(bytes, at + 4);
    const uint32_t link = WordAt(bytes, at + 8);
    const uint32_t length = WordAt(bytes, at + 12);
    if (id != 0) texts[id] = link;
    at += 16 + length;
  }
  return texts;
}

class ValueListTest : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    amsterdam = Text(orvfPlaats, u"Amsterdam");
    amsterdm = Text(orvfPlaats, u"Amsterdm");
    utrecht = Text(orvfPlaats, u"Utrecht");
    delft = Text(orvfPlaats, u"Delft");
    gouda = Text(orvfPlaats, u"Gouda");
    breda = Text(orvfPlaats, u"Breda");
    haarlem = Text(orvfPlaats, u"Haarlem");
    leiden = Text(orvfPlaats, u"Leiden");
    zwolle = Text(orvfPlaats, u"Zwolle");
    // Leiden sorts as Haarlem, which no record uses.
    ASSERT_TRUE(tree->Teksten().SetSortAs(orvfPlaats, leiden, haarlem));

    jan = Person(u"Jan", u"Jansen");
    piet = Person(u"Piet", u"Pietersen");
    anna = Person(u"Anna", u"Visser");
    Edit(jan, [&](PERSOON_REC& p) {
      p.BirthPlace = amsterdm;
      p.BaptismPlace = amsterdam;
    });
    Edit(piet, [&](PERSOON_REC& p) { p.DeathPlace = amsterdm; });
    Edit(anna, [&](PERSOON_REC& p) { p.BirthPlace = utrecht; });
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    h.Partner1 = jan;
    h.Partner2 = anna;
    h.ChurchPlace = amsterdm;
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
    // An address of Piet in the misspelt place; an occupation of Anna whose place field says Delft.
    FEIT adres;
    adres.Kind = FeitSoort::Adres;
    adres.Place = amsterdm;
    adresFeit = tree->Feiten().AddFeit(piet, ObjectSoort::Persoon, adres, false);
    FEIT beroep;
    beroep.Kind = FeitSoort::Beroep;
    beroep.Place = delft;
    tree->Feiten().AddFeit(anna, ObjectSoort::Persoon, beroep, false);
    // The places only the registrations hold.
    GEBOORTE geboorte(piet);
    geboorte.BaptismPlace = gouda;
    ASSERT_TRUE(tree->Personen().AddGeboorte(geboorte));
    OVERLIJDEN overlijden(piet);
    overlijden.BurialPlace = breda;
    ASSERT_TRUE(tree->Personen().AddOverlijden(overlijden));
  }

  std::string WorkFile(const char16_t* suffix) const {
    return (tree->GetBasePath() + suffix + u".qvf").ToUtf8();
  }

  // Every place id that a stored record holds, in the fields of the places list.
  std::multiset<uint32_t> StoredPlaceIds() const {
    std::multiset<uint32_t> ids;
    const auto collect = [&](const char16_t* suffix, size_t size, std::initializer_list<size_t> offsets) {
      for (const std::string& record : LiveSlots(WorkFile(suffix), size))
        for (size_t offset : offsets) ids.insert(WordAt(record, offset));
    };
    collect(u"_sp", 144, {100, 104, 108, 112});
    collect(u"_sh", 72, {20, 32, 44, 56});
    collect(u"_sr", 40, {24});
    collect(u"_so", 40, {28});
    collect(u"_sf", 64, {44});
    ids.erase(0);
    return ids;
  }

  uint32_t amsterdam = 0, amsterdm = 0, utrecht = 0, delft = 0, gouda = 0, breda = 0, haarlem = 0, leiden = 0,
           zwolle = 0;
  uint32_t jan = 0, piet = 0, anna = 0;
  uint32_t adresFeit = 0;
};

}  // namespace valuelisttest
