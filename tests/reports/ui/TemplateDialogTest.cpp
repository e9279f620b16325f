// The template dialog: one control per item, the size limits, the number-field key filter, and
// the answers written back into the description.
#include "platform/widgets/ScrollBox.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/RecordSets.h"
#include "reports/ui/sFrmSjabDialog.h"
#include "tests/ui/FormTestFixture.h"

namespace {

using TemplateDialogTest = FormTest;

using Items = std::vector<std::pair<UnicodeString, uint32_t>>;

// Adds the items, each with the same value text.
void Fill(DSet& set, const Items& items, const UnicodeString& value = UnicodeString()) {
  for (const auto& [label, state] : items) set.Add(SjabDialog{label, value, state});
}

// Check boxes not set show unchecked and read back 0 after OK; a checked one reads 1.
TEST_F(TemplateDialogTest, CheckBoxesReadBackTheirStatesAfterOk) {
  DSet set(u"Titel", 170, u"Kies", SjabDialogKind::Check);
  Fill(set, {{u"een", kSjabDialogNotSet}, {u"twee", 1}, {u"drie", 0}});
  std::vector<bool> shown;
  Script().PushForm([&](TForm& form) {
    auto& dialog = static_cast<TSjabDialogForm&>(form);
    EXPECT_EQ(dialog.Caption(), u"Titel");
    EXPECT_EQ(dialog.GroupBox->Caption(), u"Kies");
    for (TControl* item : dialog.items) shown.push_back(static_cast<TCheckBox*>(item)->Checked());
    static_cast<TCheckBox*>(dialog.items[2])->SetChecked(true);
    form.SetModalResult(mrOk);
  });
  EXPECT_TRUE(BuildSjabDialog(nullptr, set));
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(set.Get(0)->Value, 0u);
  EXPECT_EQ(set.Get(1)->Value, 1u);
  EXPECT_EQ(set.Get(2)->Value, 1u);
  EXPECT_TRUE(set.Flag);
}

// Cancel keeps the items as they were but marks the description shown; an unknown kind shows nothing.
TEST_F(TemplateDialogTest, CancelKeepsTheItemsAndAnUnknownKindShowsNothing) {
  DSet set(u"Titel", 170, u"Kies", SjabDialogKind::Radio);
  Fill(set, {{u"een", 1}, {u"twee", 0}});
  Script().PushForm([](TForm& form) {
    static_cast<TRadioButton*>(static_cast<TSjabDialogForm&>(form).items[1])->SetChecked(true);
    form.SetModalResult(mrCancel);
  });
  EXPECT_FALSE(BuildSjabDialog(nullptr, set));
  EXPECT_EQ(set.Get(0)->Value, 1u);
  EXPECT_EQ(set.Get(1)->Value, 0u);
  EXPECT_TRUE(set.Flag);
  DSet odd(u"Titel", 170, u"Kies", 999);
  Fill(odd, {{u"x", 0}});
  EXPECT_FALSE(BuildSjabDialog(nullptr, odd));
  EXPECT_TRUE(odd.Flag);
}

// Thirty items on a small screen: the dialog stops 40 pixels short of the screen's height, the
// group box holds every row and the scroll box scrolls.
TEST_F(TemplateDialogTest, ManyItemsScrollInsideADialogThatFitsTheScreen) {
  Items items;
  for (int i = 0; i < 30; ++i) items.push_back({u"keuze " + IntToStr(i), 0});
  DSet set(u"Titel", 170, u"Kies", SjabDialogKind::Radio);
  Fill(set, items);
  Script().PushForm([](TForm& form) {
    auto& dialog = static_cast<TSjabDialogForm&>(form);
    EXPECT_LE(dialog.Height(), Screen->Height() - 40);
    const TControl* last = dialog.items.back();
    EXPECT_LE(last->Top() + last->Height(), dialog.GroupBox->Height());
    if (30 * 20 + TSjabDialogForm::kDesignHeight > Screen->Height() - 40) {
      EXPECT_EQ(dialog.Height(), Screen->Height() - 40);
      EXPECT_GT(dialog.ScrollBox1->VertScrollRange(), 0);
    }
    form.SetModalResult(mrOk);
  });
  EXPECT_TRUE(BuildSjabDialog(nullptr, set));
}

// Text and number fields: the number field shows the first digits of its value text when its
// state is not set, reads back its text as a number, 0 for a text that is none.
TEST_F(TemplateDialogTest, TextAndNumberFieldsReadBack) {
  DSet text(u"Titel", 170, u"Kies", SjabDialogKind::Edit);
  Fill(text, {{u"naam", 0}}, u"Jansen");
  Script().PushForm([](TForm& form) {
    auto* edit = static_cast<TEdit*>(static_cast<TSjabDialogForm&>(form).items[0]);
    EXPECT_EQ(edit->Text(), u"Jansen");
    edit->SetText(u"Pietersen");
    form.SetModalResult(mrOk);
  });
  EXPECT_TRUE(BuildSjabDialog(nullptr, text));
  EXPECT_EQ(text.Get(0)->Text2, u"Pietersen");

  DSet numbers(u"Titel", 170, u"Kies", SjabDialogKind::NumberEdit);
  numbers.Add(SjabDialog{u"jaar", u"ca 1850 of later", kSjabDialogNotSet});
  numbers.Add(SjabDialog{u"aantal", u"", 7});
  Script().PushForm([](TForm& form) {
    auto& dialog = static_cast<TSjabDialogForm&>(form);
    EXPECT_EQ(static_cast<TEdit*>(dialog.items[0])->Text(), u"1850");
    EXPECT_EQ(static_cast<TEdit*>(dialog.items[1])->Text(), u"7");
    static_cast<TEdit*>(dialog.items[1])->SetText(u"zeven");
    form.SetModalResult(mrOk);
  });
  EXPECT_TRUE(BuildSjabDialog(nullptr, numbers));
  EXPECT_EQ(numbers.Get(0)->Value, 1850u);
  EXPECT_EQ(numbers.Get(1)->Value, 0u);
}

// The key filter of number fields.
TEST_F(TemplateDialogTest, NumberFieldsTakeASignOnlyAtTheStart) {
  TOwnedPtr<TSjabDialogForm> form(CreateForm<TSjabDialogForm>(nullptr));
  TEdit edit(form.get());
  struct Case {
    const char16_t* text;
    int caret;
    char16_t key;
    bool accepted;
  };
  for (const Case& c : {Case{u"12", 0, u'-', true}, Case{u"-12", 0, u'5', false}, Case{u"+1", 0, u'-', false},
                        Case{u"12", 2, u'-', false}, Case{u"12", 1, u'3', true}, Case{u"12", 2, u'a', false},
                        Case{u"12", 2, 8, true}}) {
    edit.SetText(c.text);
    edit.SetSelStart(c.caret);
    edit.SetSelLength(0);
    char16_t key = c.key;
    TSjabDialogForm::NumberKeyPress(edit, key);
    EXPECT_EQ(key != 7, c.accepted) << UnicodeString(c.text).ToUtf8() << " " << int(c.key);
  }
  EXPECT_EQ(TSjabDialogForm::LeadingNumber(u"ab 1850 en meer"), 1850);
  EXPECT_EQ(TSjabDialogForm::LeadingNumber(u"geen"), 0);
}

}  // namespace
