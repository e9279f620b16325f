// A container whose member breaks its format's promises although it is still well framed as a
// member: the opening names what is damaged, and the tree refuses every change (and so every save).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

namespace fs = std::filesystem;
using testcontainer::Decode;
using testcontainer::Encode;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using treetest::U;

uint32_t WordAt(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}
void PutWord(std::string& bytes, size_t at, uint32_t word) { std::memcpy(bytes.data() + at, &word, 4); }
// Where the text-pool record at `at` ends.
size_t PoolRecordEnd(const std::string& bytes, size_t at) { return at + 16 + WordAt(bytes, at + 12); }

// Two persons with births (one with a place), partners of each other.
std::string SavedTree(const std::string& path) {
  Stamboom maker(nullptr, true);
  EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  Stamboom tree(nullptr, true);
  EXPECT_TRUE(tree.Open(U(path), false));
  uint32_t numbers[2] = {};
  const char16_t* names[2][2] = {{u"Jansen", u"Jan"}, {u"Pietersen", u"Marie"}};
  for (int i = 0; i < 2; ++i) {
    PERSOON_REC person;
    person.Surname = tree.GetTextPool(orvfAchternaam)->WriteString(names[i][0], true);
    person.FirstNames = tree.GetTextPool(orvfVoornaam)->WriteString(names[i][1], true);
    numbers[i] = tree.Personen().AddPersoon(person, true);
    GEBOORTE birth(numbers[i]);
    EXPECT_TRUE(tree.Personen().AddGeboorte(birth));
  }
  RELATIE_IDX link(numbers[0]);
  link.Verwant = numbers[1];
  link.Type = RelatieType::Partner;
  EXPECT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, false));
  EXPECT_TRUE(tree.Save());
  return ReadBytes(path);
}

struct Damage {
  const char* what;
  const char16_t* member;
  std::function<void(std::string&)> change;
  const char* named;  // what the message must name: the file and the rule
};

const Damage kDamages[] = {
    {"a person file cut in a record", u"file_sp.qvf", [](std::string& b) { b.resize(b.size() - 5); },
     "Persoon: bestandsgrootte klopt niet"},
    {"a surname pool cut in half", u"file_an.qvf", [](std::string& b) { b.resize(b.size() / 2); },
     "Achternaam: verwijzingen naar teksten die ontbreken"},
    {"a text without its terminating zero", u"file_an.qvf",
     [](std::string& b) { b[PoolRecordEnd(b, 0) - 2] = 'x'; },
     "Achternaam: teksten niet aaneengesloten of zonder afsluitende nul"},
    {"a page of zeros over a record's tag", u"file_vn.qvf",
     [](std::string& b) { PutWord(b, PoolRecordEnd(b, 0), 0); },
     "Voornaam: teksten niet aaneengesloten of zonder afsluitende nul"},
    {"a text id past the pool", u"file_vn.qvf", [](std::string& b) { PutWord(b, 4, 900); },
     "Voornaam: verwijzingen naar teksten die ontbreken"},
    {"a text id stored twice", u"file_an.qvf",
     [](std::string& b) { PutWord(b, PoolRecordEnd(b, 0) + 4, WordAt(b, 4)); }, "Achternaam: tekstnummers dubbel"},
    {"the relation index cut to 31 bytes", u"file_kp.qvf", [](std::string& b) { b.resize(31); },
     "Koppelingen index: bestandsgrootte klopt niet"},
    {"a relation index grown by a byte", u"file_kp.qvf", [](std::string& b) { b += 'x'; },
     "Koppelingen index: bestandsgrootte klopt niet"},
    {"a link without its mirror", u"file_kp.qvf", [](std::string& b) { b.resize(b.size() - 32); },
     "Koppelingen index: koppelingen zonder tegenhanger"},
    {"birth index entries out of order", u"file_xpi.qvf",
     [](std::string& b) {
       const std::string first = b.substr(20, 8);
       b.replace(20, 8, b.substr(28, 8));
       b.replace(28, 8, first);
     },
     "Geboorte index: niet gesorteerd"},
    {"a birth key stored twice", u"file_xpi.qvf", [](std::string& b) { b.insert(20, b.substr(20, 8)); },
     "Geboorte index: sleutels dubbel"},
    {"a birth record number past the birth file", u"file_xpi.qvf", [](std::string& b) { PutWord(b, 24, 7); },
     "Geboorte index: recordnummers buiten het bestand"},
};

TEST(StamboomFormatCheck, ADamagedMemberIsNamedAndTheTreeOpensRefusingChanges) {
  const std::string folder = testsupport::ScratchFolder("formatcheck");
  const std::string path = folder + "/Proef.orvf";
  const std::string saved = SavedTree(path);
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    testcontainer::Decoded decoded = Decode(saved);
    bool found = false;
    for (testcontainer::Member& m : decoded.Members) {
      if (m.Name != d.member) continue;
      d.change(m.Bytes);
      found = true;
    }
    ASSERT_TRUE(found);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    WriteBytes(path, Encode(decoded.Record, decoded.Members));
    {
      treetest::ExpectBoxes(1);
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path), false));
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].rfind("Dit bestand is de vorige keer niet goed opgeslagen. Beschadigd: ", 0), 0u) << shown[0];
      EXPECT_NE(shown[0].find(d.named), std::string::npos) << shown[0];
      EXPECT_NE(shown[0].find("Bestandscontrole en -reparatie"), std::string::npos);
      EXPECT_NE(shown[0].find("veiligheidskopie"), std::string::npos);
      EXPECT_TRUE(ExclusiveAccess);
      EXPECT_EQ(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
      EXPECT_FALSE(tree.IsModified());
    }
    EXPECT_FALSE(ExclusiveAccess);
    // Nothing was written back: the damage is still what the container holds.
    EXPECT_EQ(Decode(ReadBytes(path)).Find(d.member)->Bytes, [&] {
      std::string bytes = Decode(saved).Find(d.member)->Bytes;
      d.change(bytes);
      return bytes;
    }());
  }
}

TEST(StamboomFormatCheck, AWholeTreePassesEveryCheck) {
  const std::string path = testsupport::ScratchFolder("formatcheck") + "/Heel.orvf";
  SavedTree(path);
  treetest::ExpectBoxes(0);
  Stamboom tree(nullptr, true);
  ASSERT_TRUE(tree.Open(U(path), false));
  EXPECT_TRUE(tree.CheckFormats().empty());
  EXPECT_FALSE(ExclusiveAccess);
}

}  // namespace
