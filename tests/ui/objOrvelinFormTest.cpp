/*
 * Checks what OrvelinForm does to a form and its controls while CreateForm builds it: scaling from
 * the 10 points of the design to the preferred size, fonts, read-only state, hints and the
 * screen's own fonts. The preferences and ExclusiveAccess are globals read at that moment, so a
 * test sets them first and then creates the form, or calls ApplyReadOnly or ApplyShowHint again
 * after a change. Whether the form has an owner matters too: without one it is scaled but gets no
 * font.
 */
#include "ui/objOrvelinForm.h"

#include <gtest/gtest.h>

#include "core/ExclusiveAccess.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "ui/objStyle.h"

namespace {

// Behaves as a TEdit but is another class, which shows whether controls are picked by their exact
// class or with descendants included.
class TEigenEdit : public TEdit {
 public:
  using TEdit::TEdit;
};

// A dialog laid out at the design size of 10 points.
class TTestDialog : public OrvelinForm {
 public:
  explicit TTestDialog(TComponent* owner) : OrvelinForm(owner) {
    SetBorderStyle(bsDialog);
    SetClientWidth(313);
    SetClientHeight(253);
    edit = new TEdit(this);
    edit->SetParent(this);
    SetControlBounds(edit, 9, 100, 21, 100);
    derived = new TEigenEdit(this);
    derived->SetParent(this);
    SetControlBounds(derived, 9, 130, 21, 100);
    label = new TLabel(this);
    label->SetParent(this);
    check = new TCheckBox(this);
    check->SetParent(this);
    grid = new TAdvStringGrid(this);
    grid->SetParent(this);
  }
  TEdit* edit;
  TEigenEdit* derived;
  TLabel* label;
  TCheckBox* check;
  TAdvStringGrid* grid;
};

class TSizeableForm : public OrvelinForm {
 public:
  explicit TSizeableForm(TComponent* owner) : OrvelinForm(owner) {
    SetClientWidth(400);
    SetClientHeight(300);
  }
};

class OrvelinFormTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    savedSize_ = nsOrvelinSettings::PreferencesMain.FontSize;
  }
  // Both globals outlive the test, and a leftover ExclusiveAccess would make the next forms
  // read-only.
  void TearDown() override {
    nsOrvelinSettings::PreferencesMain.FontSize = savedSize_;
    ExclusiveAccess = false;
    WidgetTest::TearDown();
  }
  int savedSize_ = 0;
};

TEST_F(OrvelinFormTest, ScalesDialogAndListedControlsRoundingUp) {
  struct Case {
    int n;
    int clientWidth, clientHeight;
    int editLeft, editWidth, rowHeight;
  };
  // At 12 points the factor is 1.2. The client size drops its fraction, 313 giving 375.6 and then
  // 375, while a control's bounds go up, 9 giving 10.8 and then 11.
  for (const Case& c : {Case{10, 313, 253, 9, 100, 17}, Case{12, 375, 303, 11, 120, 20}}) {
    SCOPED_TRACE(c.n);
    nsOrvelinSettings::PreferencesMain.FontSize = c.n;
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* dialog = CreateForm<TTestDialog>(owner.get());
    EXPECT_EQ(dialog->ClientWidth(), c.clientWidth);
    EXPECT_EQ(dialog->ClientHeight(), c.clientHeight);
    EXPECT_EQ(dialog->edit->Left(), c.editLeft);
    EXPECT_EQ(dialog->edit->Width(), c.editWidth);
    // A class derived from a listed one is neither scaled nor given the font.
    EXPECT_EQ(dialog->derived->Left(), 9);
    EXPECT_EQ(dialog->derived->Width(), 100);
    EXPECT_EQ(dialog->grid->DefaultRowHeight(), c.rowHeight);
    // Integer division: at 96 pixels per inch 10 points give 13 and 12 points give 16.
    EXPECT_EQ(dialog->edit->Font().Height(), c.n * dialog->edit->Font().PixelsPerInch() / 72);
    EXPECT_EQ(dialog->LayoutFontSize, c.n);
    EXPECT_EQ(dialog->Position(), poMainFormCenter);
  }
}

TEST_F(OrvelinFormTest, SizeableFormKeepsClientSizeAndOwnerlessFormGetsNoFont) {
  nsOrvelinSettings::PreferencesMain.FontSize = 12;
  TOwnedPtr<TSizeableForm> form(CreateForm<TSizeableForm>(nullptr));
  EXPECT_EQ(form->ClientWidth(), 400);
  EXPECT_EQ(form->ClientHeight(), 300);
  TOwnedPtr<TTestDialog> dialog(CreateForm<TTestDialog>(nullptr));
  EXPECT_EQ(dialog->ClientWidth(), 375);  // scaling still applies
  // A new grid serves as the measure: without an owner the row height stays at its default.
  EXPECT_EQ(dialog->grid->DefaultRowHeight(), TAdvStringGrid(nullptr).DefaultRowHeight());
}

TEST_F(OrvelinFormTest, ReadOnlyMakesEditsReadOnlyAndDisablesLabelsAndChecks) {
  nsOrvelinSettings::PreferencesMain.FontSize = 10;
  ExclusiveAccess = true;
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* dialog = CreateForm<TTestDialog>(owner.get());
  EXPECT_TRUE(dialog->edit->ReadOnly());
  // An edit stays enabled, so its text can still be selected, while labels and check boxes are
  // disabled.
  EXPECT_TRUE(dialog->edit->Enabled());
  EXPECT_FALSE(dialog->label->Enabled());
  EXPECT_FALSE(dialog->check->Enabled());
  EXPECT_FALSE(dialog->derived->ReadOnly());
  ExclusiveAccess = false;
  dialog->ApplyReadOnly(owner.get());
  EXPECT_FALSE(dialog->edit->ReadOnly());
  EXPECT_TRUE(dialog->label->Enabled());
}

TEST_F(OrvelinFormTest, ShowHintFollowsThePreference) {
  nsOrvelinSettings::PreferencesMain.FontSize = 10;
  nsOrvelinSettings::PreferencesScreenMain.ShowHint = false;
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  auto* dialog = CreateForm<TTestDialog>(owner.get());
  EXPECT_FALSE(dialog->edit->ShowHint());
  nsOrvelinSettings::PreferencesScreenMain.ShowHint = true;
  dialog->ApplyShowHint(owner.get());
  EXPECT_TRUE(dialog->edit->ShowHint());
}

TEST_F(OrvelinFormTest, ScreenFontsAtNineTenths) {
  // A tenth is taken off and the fraction dropped: 12 gives 10.8 and then 10, 8 gives 7.2 and then
  // 7. Creating a form is enough to set these fonts, even one without an owner.
  for (auto [n, expected] : {std::pair{12, 10}, std::pair{10, 9}, std::pair{8, 7}}) {
    nsOrvelinSettings::PreferencesMain.FontSize = n;
    TOwnedPtr<TSizeableForm> form(CreateForm<TSizeableForm>(nullptr));
    EXPECT_EQ(Screen->MenuFont().Size(), expected);
    EXPECT_EQ(Screen->HintFont().Size(), expected);
  }
}

}  // namespace
