// Windows made for narrower fonts: before a form first shows, its texts get their room and the
// form grows to hold what sticks out; a window that keeps its own size only gets the texts.
#include "platform/widgets/FitToContents.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>

#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// A label made too narrow for its text beside an edit, a check box that could be wider, a
// button that lies partly outside the form and a second label right of the edit.
class TNarrowForm : public TForm {
 public:
  explicit TNarrowForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetClientWidth(300);
    SetClientHeight(120);
    Label = MakeControl<TLabel>(this, this, "Label", 8, 10, 20, 17);
    Label->SetAutoSize(false);
    Label->SetCaption(u"Een tamelijk lange omschrijving");
    Edit = MakeControl<TEdit>(this, this, "Edit", 40, 8, 100, 21);
    Unit = MakeControl<TLabel>(this, this, "Unit", 150, 10, 30, 17);
    Unit->SetCaption(u"jaar");
    Box = MakeControl<TCheckBox>(this, this, "Box", 8, 40, 30, 17);
    Box->SetCaption(u"Toon ook de overleden personen");
    Button = MakeControl<TButton>(this, this, "Button", 260, 80, 90, 25);
    Button->SetCaption(u"Annuleer");
  }
  TLabel* Label;
  TEdit* Edit;
  TLabel* Unit;
  TCheckBox* Box;
  TButton* Button;
};

class FitToContentsTest : public WidgetTest {};

int TextWidth(const TControl& control, const UnicodeString& text) {
  return QFontMetrics(control.Handle()->font()).horizontalAdvance(text.qt());
}

TEST_F(FitToContentsTest, TextsGetTheirRoomAndTheFormHoldsItsControls) {
  struct Case {
    bool grows;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    auto* form = CreateForm<TNarrowForm>(nullptr);
    form->FitsToContents = c.grows;
    form->Show();
    EXPECT_GE(form->Label->Width(), TextWidth(*form->Label, form->Label->Caption()));
    const auto* box = qobject_cast<QCheckBox*>(form->Box->Handle());
    ASSERT_NE(box, nullptr);
    EXPECT_GE(form->Box->Width(), box->sizeHint().width());
    if (c.grows) {
      // The edit and what follows it in the row moved right of the label, in their order.
      EXPECT_GT(form->Edit->Left(), form->Label->Left() + form->Label->Width());
      EXPECT_GT(form->Unit->Left(), form->Edit->Left() + form->Edit->Width());
      EXPECT_GE(form->ClientWidth(), form->Button->Left() + form->Button->Width());
      EXPECT_GE(form->ClientWidth(), form->Unit->Left() + form->Unit->Width());
    } else {
      EXPECT_EQ(form->ClientWidth(), 300);  // the window keeps its size, and the row its place
      EXPECT_EQ(form->Edit->Left(), 40);
    }
    form->Free();
  }
}

}  // namespace
