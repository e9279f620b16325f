/*
 * Checks how edit controls are filled from a person and written back when the user leaves them. A
 * control belongs to a field through its name, which is the field's tag. Enter notes the state of
 * a control in an entry, and Commit uses that entry to decide whether to write, then reports
 * whether names or dates changed. The tests read the result back through a new PersonComplete to
 * see what the tree holds.
 */
#include "personeditor/FieldCommit.h"

#include <gtest/gtest.h>

#include "model/PersonComplete.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/PersonFixture.h"

namespace {

// A tree with one person, and a form with field controls named by their tags.
class FieldCommitTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    number_ = Person(u"Jan", u"Jansen", Geslacht::Man, persontest::Date(2, 3, 1930));
    person_ = std::make_unique<PersonComplete>(tree.get(), number_, true);
    form_.reset(new TForm(nullptr));
    surname_ = Edit("_SURN");
    birth_ = Edit("_BIRTDATE");
    code_ = Edit("_CODE");
    plain_ = Edit("EdtZoek");  // not a field
  }
  // Goes in reverse order of SetUp: person_ was made with a pointer to the tree, so it is released
  // before the base class takes the tree down.
  void TearDown() override {
    form_.reset();
    person_.reset();
    TreeTest::TearDown();
  }
  TEdit* Edit(const char* name) {
    auto* edit = new TEdit(form_.get());
    edit->SetName(name);
    edit->SetParent(form_.get());
    return edit;
  }
  // Enter, type, leave.
  FieldCommit::Result Type(TEdit* edit, const UnicodeString& text, bool writable = true) {
    // Enter has to come before the text is set, since Commit compares the new text with what was
    // there on entering.
    FieldCommit::Enter(edit, entry_);
    edit->SetText(text);
    return FieldCommit::Commit(edit, entry_, *person_, writable);
  }
  // Reads through a new object, so that a value held only in person_ does not pass for a stored
  // one.
  UnicodeString Stored(const char* tag) {
    PersonComplete fresh(tree.get(), number_, true);
    return fresh.TekstVeld(false, UnicodeString(tag), UnicodeString());
  }

  uint32_t number_ = 0;
  std::unique_ptr<PersonComplete> person_;
  TOwnedPtr<TForm> form_;
  TEdit* surname_ = nullptr;
  TEdit* birth_ = nullptr;
  TEdit* code_ = nullptr;
  TEdit* plain_ = nullptr;
  // One entry serves all the controls, as only one has the focus at a time.
  FieldCommit::Entry entry_;
};

TEST_F(FieldCommitTest, FillShowsTheStoredValuesByTag) {
  FieldCommit::Fill(form_.get(), *person_);
  EXPECT_EQ(surname_->Text(), u"Jansen");
  EXPECT_EQ(birth_->Text(), person_->TekstVeld(false, u"_BIRTDATE", UnicodeString()));
  EXPECT_FALSE(birth_->Text().IsEmpty());
  EXPECT_TRUE(plain_->Text().IsEmpty());
}

TEST_F(FieldCommitTest, AChangedFieldIsWrittenOncePerEntry) {
  FieldCommit::Fill(form_.get(), *person_);
  FieldCommit::Result r = Type(surname_, u"  Pietersen ");
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.namesChanged);
  EXPECT_FALSE(r.datesChanged);
  EXPECT_EQ(Stored("_SURN"), u"Pietersen");  // trimmed
  // Leaving again without entering writes nothing.
  surname_->SetText(u"Klaassen");
  // The earlier Commit used up the entry, so Klaassen is not written although the text differs
  // from the stored name.
  EXPECT_FALSE(FieldCommit::Commit(surname_, entry_, *person_, true).changed);
  EXPECT_EQ(Stored("_SURN"), u"Pietersen");

  r = Type(birth_, u"5-4-1931");
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.datesChanged);
  // A changed birth date reports the names as changed too, while the code field below reports
  // neither.
  EXPECT_TRUE(r.namesChanged);
  r = Type(code_, u"A12");
  EXPECT_TRUE(r.changed);
  EXPECT_FALSE(r.datesChanged || r.namesChanged);
  EXPECT_EQ(Stored("_CODE"), u"A12");
}

// Each refusal is tested on its own: the same text, a read-only commit, a control whose name is no
// tag, an entry that was never filled by Enter, and no control at all. Stored confirms that Smit
// did not reach the tree.
TEST_F(FieldCommitTest, NothingIsWrittenUnchangedReadOnlyOrOutsideTheFields) {
  FieldCommit::Fill(form_.get(), *person_);
  EXPECT_FALSE(Type(surname_, u"Jansen").changed);      // the same text
  EXPECT_FALSE(Type(surname_, u"Smit", false).changed);  // not writable
  EXPECT_EQ(Stored("_SURN"), u"Jansen");
  EXPECT_FALSE(Type(plain_, u"iets").changed);           // no field tag
  FieldCommit::Entry fresh;
  EXPECT_FALSE(FieldCommit::Commit(surname_, fresh, *person_, true).changed);  // never entered
  EXPECT_FALSE(FieldCommit::Commit(nullptr, entry_, *person_, true).changed);
}

}  // namespace
