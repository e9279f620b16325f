#pragma once
// The material tests' tree: a material folder with files in it, material records added through
// the tree with their person links, and the material list's layout kept and put back.
#include <filesystem>
#include <string>
#include <vector>

#include "personeditor/MaterialLinks.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/lists/ListsFixture.h"
#include "tests/model/ImageFixtures.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomTeksten.h"

namespace liststest {

class MaterialTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    savedList_ = nsProgrammaSettings::MaterialList;
    savedGeometry_ = nsProgrammaSettings::Material;
    nsProgrammaSettings::ResetMaterialListColumns();
    nsProgrammaSettings::MaterialList.SortLock = false;
    folder = testsupport::ScratchFolder("materiaal") + "/";
    tree->GetSettings().SetFilesPath(persontest::U(folder));
  }
  void TearDown() override {
    nsProgrammaSettings::MaterialList = savedList_;
    nsProgrammaSettings::Material = savedGeometry_;
    ListsTest::TearDown();
  }

  // A file in the material folder (with its folders).
  void File(const std::string& stored, const std::string& bytes = "tekst") {
    const std::filesystem::path path = folder + stored;
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteBytes(path.string(), bytes);
  }
  static std::string Png(int width, int height) { return imagefixture::Png(imagefixture::Sample(width, height)); }

  // A material record stored under `stored` with a description (none for null), its own publish
  // bit, and links to `persons` with the given publish bits (all the record's bit when empty).
  uint32_t Material(const char16_t* stored, const char16_t* description, bool publish,
                    const std::vector<uint32_t>& persons, std::vector<bool> bits = {}) {
    StamboomTeksten& texts = tree->Teksten();
    ARCHIVE record;
    record.Path = texts.StoreText(orvfMateriaalTekst, stored);
    record.Number = record.Path;
    record.Description = description ? texts.StoreText(orvfMateriaalTekst, description) : 0;
    record.SetPublish(publish);
    record.MediaKind = MaterialLinks::KindFor(stored);
    if (bits.empty()) bits.assign(persons.size(), publish);
    const uint32_t owner = persons.empty() ? Person(u"Tijdelijk", u"Eigenaar") : persons.front();
    for (size_t i = 0; i < std::max<size_t>(persons.size(), 1); ++i) {
      ARCHIVE_KOPPELING link;
      link.Volgorde = 0;
      link.OmschrijvingId = record.Description;
      link.SetVlag(persons.empty() ? publish : bits[i]);
      EXPECT_TRUE(
          tree->Materiaal().AddMateriaal(persons.empty() ? owner : persons[i], ObjectSoort::Persoon, record, link));
    }
    if (persons.empty()) tree->Materiaal().VerwijderMateriaalKoppeling(owner, ObjectSoort::Persoon, record.Number);
    return record.Number;
  }
  std::string Pool(uint32_t id) { return tree->Teksten().Text(orvfMateriaalTekst, id).ToUtf8(); }
  static void SetMaterialSort(std::initializer_list<int> keys) {
    auto& sort = nsProgrammaSettings::MaterialList.ColumnSort;
    sort.fill(0);
    size_t k = 0;
    for (int key : keys) sort.at(k++) = key;
  }
  std::vector<uint32_t> ListOrder() const {
    std::vector<uint32_t> numbers;
    for (uint32_t i = 0; i < tree->Materiaal().List().Count(); ++i)
      numbers.push_back(tree->Materiaal().List()[i]->Number);
    return numbers;
  }

  std::string folder;

 private:
  nsProgrammaSettings::ListSettings<nsProgrammaSettings::kMaterialListColumns> savedList_;
  nsProgrammaSettings::MaterialSettings savedGeometry_;
};

}  // namespace liststest
