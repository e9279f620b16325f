#pragma once
// Small trees for the tests of the record operations: a new tree made and opened in a scratch
// folder, persons added through the operations themselves with their names in the text pools, and
// a fixed today.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "platform/runtime/Clock.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace persontest {

inline UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// The sort columns of the person list, ended by 0.
inline void SetSortKeys(std::initializer_list<int> keys) {
  auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
  columns.fill(0);
  size_t k = 0;
  for (int key : keys) columns.at(k++) = key;
}

inline uint32_t Date(int day, int month, int year) { return PackedDate(day, month, year).GetValue(); }

// Another thread owns the record files while it lives: every change from this thread is refused.
class FilesOwnedElsewhere {
 public:
  FilesOwnedElsewhere() {
    ExclusiveOwnerThread = 1;
    ExclusiveAccess = true;
  }
  ~FilesOwnedElsewhere() {
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
  }
};

using testsupport::ExpectBoxes;
using testsupport::ShownTexts;

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetFixedNow({2024, 6, 15, 12, 30, 0, 0});
    // The test thread stands for the user-interface thread, which shows every person unmasked.
    nsOrvelin::ThreadPrivacy.Set(false);
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
    SetSortKeys({2, 3});
    path_ = testsupport::ScratchFolder("tree") + "/Proef.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
    }
    Reopen();
  }
  void TearDown() override {
    tree.reset();
    Clock::ClearFixedNow();
  }

  // Saves, closes and opens the tree again.
  void SaveAndReopen() {
    ASSERT_TRUE(tree->Save());
    tree.reset();
    Reopen();
  }

  uint32_t Text(orvf pool, const char16_t* text) { return tree->Teksten().StoreText(pool, text, false); }

  // A person with names, sex and birth date, added through the tree.
  uint32_t Person(const char16_t* first, const char16_t* surname, uint8_t sex = Geslacht::Onbekend, uint32_t birth = 0,
                  uint32_t number = 0) {
    PERSOON_REC p(number);
    if (first) p.FirstNames = Text(orvfVoornaam, first);
    if (surname) p.Surname = Text(orvfAchternaam, surname);
    p.Sex = sex;
    p.BirthDate = birth;
    return tree->Personen().AddPersoon(p, true);
  }

  PERSOON_REC Rec(uint32_t number) const { return tree->Personen().GetPersoonRec(number); }

  bool Link(uint32_t person, uint32_t other, int16_t type, uint32_t relation = 0, int32_t qualifier = 0) {
    RELATIE_IDX link(person);
    link.Verwant = other;
    link.Type = type;
    link.HuwelijkId = relation;
    link.Soort = qualifier;
    return tree->Relaties().AddRelatieKoppeling(&link, false);
  }

  // A couple with a relation record of the given type, start and end (divorce) date; its relation id.
  uint32_t Couple(uint32_t a, uint32_t b, uint16_t type = HuwelijkType::Huwelijk, uint32_t start = 0,
                  uint32_t end = 0) {
    HUWELIJK h(tree->Relaties().NewHuwelijkId());
    h.Partner1 = a;
    h.Partner2 = b;
    h.RelationType = type;
    h.StartDate = start;
    h.DivorceDate = end;
    EXPECT_TRUE(tree->Relaties().AddHuwelijk(h));
    EXPECT_TRUE(Link(a, b, RelatieType::Partner, h.RelationId));
    return h.RelationId;
  }

  // The persons of the view, in order.
  std::vector<uint32_t> View() const {
    std::vector<uint32_t> numbers;
    for (uint32_t i = 0; i < tree->Personen().List().CountView(); ++i) {
      numbers.push_back(tree->Personen().List().GetViewItem(i)->Number);
    }
    return numbers;
  }

  std::unique_ptr<Stamboom> tree;
  std::string path_;

 private:
  void Reopen() {
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(U(path_), false));
  }
};

}  // namespace persontest
