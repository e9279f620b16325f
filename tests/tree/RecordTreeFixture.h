#pragma once
// A small tree for the tests of the record operations: created empty in a scratch folder through
// the tree's own create and open, with helpers that put texts into its pools and persons into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace recordtest {

class TreeScope {
 public:
  // `materialFolder`: the tree's material folder, none when empty.
  explicit TreeScope(bool direct = true, const UnicodeString& materialFolder = UnicodeString()) : direct_(direct) {
    path_ = UnicodeString::FromUtf8(testsupport::ScratchFolder("records") + "/Fixture.orvf");
    Stamboom maker(nullptr, true);
    EXPECT_TRUE(maker.CreateNew(path_, materialFolder));
    Open();
  }

  Stamboom& operator*() { return *tree_; }
  Stamboom* operator->() { return tree_.get(); }
  Stamboom* get() { return tree_.get(); }
  const UnicodeString& Path() const { return path_; }

  // The id of `text` in a pool, written there when it is new.
  uint32_t Text(orvf pool, const UnicodeString& text) { return tree_->GetTextPool(pool)->WriteString(text, true); }

  // A new person with a surname and first names; its number.
  uint32_t Persoon(const UnicodeString& surname = u"Jansen", const UnicodeString& firstNames = u"Jan") {
    PERSOON_REC person;
    person.Surname = Text(orvfAchternaam, surname);
    person.FirstNames = Text(orvfVoornaam, firstNames);
    return tree_->Personen().AddPersoon(person, false);
  }

  // Saves, closes and opens the tree again, as the user would.
  void Reopen() {
    ASSERT_TRUE(tree_->Save());
    tree_.reset();
    Open();
  }

 private:
  void Open() {
    tree_ = std::make_unique<Stamboom>(nullptr, direct_);
    ASSERT_TRUE(tree_->Open(path_, false));
  }

  bool direct_;
  UnicodeString path_;
  std::unique_ptr<Stamboom> tree_;
};

using testsupport::ExpectBoxes;
using testsupport::ShownTexts;

}  // namespace recordtest
