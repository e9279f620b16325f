// Windows made for narrower fonts: before a form first shows, its texts get their room and the
// form grows to hold what sticks out; a window that keeps its own size only gets the texts.
#include "platform/widgets/FitToContents.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>

#include "platform/widgets/ExtCtrls.h"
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

class FitToContentsTest : public WidgetTest {
 protected:
  static TForm* EmptyForm(int width, int height) {
    auto* form = CreateForm<TForm>(nullptr);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    return form;
  }
};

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

// A panel laid out in code: a column of two labels too narrow for their texts, each with a field
// beside it, the first row's field running to the panel's right edge.
TEST_F(FitToContentsTest, RowsOfAPanelGiveTheirColumnOfTextsTheWidestTextAndStayInside) {
  TForm* form = EmptyForm(300, 80);
  auto* panel = MakeControl<TPanel>(form, form, "Panel", 0, 0, 300, 80);
  auto* shortLabel = MakeControl<TLabel>(form, panel, "Kort", 3, 5, 20, 16);
  shortLabel->SetAutoSize(false);
  shortLabel->SetCaption(u"Datum");
  auto* longLabel = MakeControl<TLabel>(form, panel, "Lang", 3, 30, 20, 16);
  longLabel->SetAutoSize(false);
  longLabel->SetCaption(u"Plaats van overlijden");
  auto* wide = MakeControl<TEdit>(form, panel, "Breed", 26, 3, 270, 20);
  auto* field = MakeControl<TEdit>(form, panel, "Veld", 26, 28, 80, 20);
  FitRowsToTexts(*panel);  // before the form shows, as a layout in code runs

  const int need = TextWidth(*longLabel, longLabel->Caption());
  EXPECT_GE(longLabel->Width(), need);
  EXPECT_EQ(shortLabel->Width(), longLabel->Width());  // one column, one width
  EXPECT_GT(field->Left(), longLabel->Left() + longLabel->Width());
  EXPECT_EQ(field->Width(), 80);  // room enough: the layout's size stays
  EXPECT_GT(wide->Left(), shortLabel->Left() + shortLabel->Width());
  EXPECT_LE(wide->Left() + wide->Width(), panel->ClientWidth());  // narrowed to end inside
  form->Free();
}

// An auto-size label scaled with its layout stands wider than its text, over the edit beside it:
// it goes back to its text's width (a right-justified one keeping its right edge), and the edit
// keeps its place.
TEST_F(FitToContentsTest, AScaledAutoSizeLabelGoesBackToItsTextsWidth) {
  TForm* form = EmptyForm(300, 60);
  auto* label = MakeControl<TLabel>(form, form, "Label", 8, 10, 20, 17);
  label->SetCaption(u"Ouder dan");
  auto* right = MakeControl<TLabel>(form, form, "Rechts", 8, 30, 20, 17);
  right->SetCaption(u"Ouder dan");
  right->SetAlignment(taRightJustify);
  const int text = label->Width();
  auto* edit = MakeControl<TEdit>(form, form, "Edit", 8 + text + 4, 8, 60, 21);
  for (TLabel* l : {label, right}) l->SetWidth(text * 3);  // as a scaling of the layout leaves it
  const int rightEdge = right->Left() + right->Width();
  form->Show();
  EXPECT_LE(label->Left() + label->Width(), edit->Left());
  EXPECT_EQ(edit->Left(), 8 + text + 4);
  EXPECT_LT(right->Width(), text * 3);
  EXPECT_EQ(right->Left() + right->Width(), rightEdge);
  form->Free();
}

// A label's text that runs up to the edit beside it ("dan100") gets a gap: the edit and what follows
// it move right; a label only wider than its text, or with a gap already, leaves the row alone.
TEST_F(FitToContentsTest, ALabelsTextKeepsAGapBeforeTheFieldBesideIt) {
  struct Case {
    const char* name;
    bool autoSize;
    int gap;  // from the end of the text to the edit, as laid out
    bool moves;
  };
  const Case cases[] = {
      {"text up to the edit", true, 0, true},
      {"text 2 px before it", true, 2, true},
      {"room enough", true, 6, false},
      {"wide label, short text", false, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = EmptyForm(400, 40);
    auto* label = MakeControl<TLabel>(form, form, "Label", 8, 10, 20, 17);
    label->SetCaption(u"Toon personen ouder dan");
    const int text = TextWidth(*label, label->Caption());
    const int editLeft = 8 + text + c.gap;
    if (!c.autoSize) {
      label->SetAutoSize(false);
      label->SetWidth(editLeft - 8);
    }
    auto* edit = MakeControl<TEdit>(form, form, "Edit", editLeft, 8, 41, 21);
    auto* unit = MakeControl<TLabel>(form, form, "Unit", editLeft + 48, 10, 30, 17);
    unit->SetCaption(u"jaar");
    form->Show();
    if (c.moves) {
      EXPECT_GE(edit->Left() - (8 + text), 4);
      EXPECT_EQ(unit->Left() - edit->Left(), 48) << "the row moves as one";
    } else {
      EXPECT_EQ(edit->Left(), editLeft);
    }
    form->Free();
  }
}

// Frames side by side: the first too narrow for its check box takes the room the second has to
// spare, the second's contents narrowing to end inside it; a frame alone in its row just widens.
TEST_F(FitToContentsTest, FramesInARowShareTheirWidthByWhatTheirTextsNeed) {
  TForm* form = EmptyForm(400, 200);
  auto* first = MakeControl<TGroupBox>(form, form, "Eerste", 8, 8, 150, 80);
  auto* box = MakeControl<TCheckBox>(first, first, "Box", 12, 20, 130, 17);
  box->SetCaption(u"Alleen publiceerbaar materiaal");
  auto* second = MakeControl<TGroupBox>(form, form, "Tweede", 166, 8, 226, 80);
  auto* other = MakeControl<TCheckBox>(second, second, "Ander", 12, 20, 200, 17);
  other->SetCaption(u"Adres");
  auto* alone = MakeControl<TGroupBox>(form, form, "Alleen", 8, 100, 100, 60);
  alone->SetCaption(u"Uitwerken van het nageslacht");
  const int need = qobject_cast<QCheckBox*>(box->Handle())->sizeHint().width();

  FitBoxesInRow({first, second}, 392);
  FitBoxesInRow({alone}, 392);
  EXPECT_GE(first->Width(), 12 + need);
  EXPECT_EQ(second->Left() - first->Left() - first->Width(), 8);  // the gap stays
  EXPECT_LE(second->Left() + second->Width(), 392);
  EXPECT_LE(other->Left() + other->Width(), second->ClientWidth());
  EXPECT_GE(alone->Width(), NeededBoxWidth(*alone));
  EXPECT_GT(alone->Width(), 100);
  form->Free();
}

// An edit too narrow for its text lacks a width that, given to it, makes the text fit; a hidden or
// empty edit lacks nothing. A narrow button asks for the width of its caption.
TEST_F(FitToContentsTest, AnEditLacksTheWidthItsTextNeeds) {
  TForm* form = EmptyForm(400, 100);
  auto* edit = MakeControl<TEdit>(form, form, "Edit", 8, 8, 40, 21);
  edit->SetText(u"Johannes Cornelis van der Berghe");
  form->Show();
  const int missing = MissingTextWidth(*edit);
  EXPECT_GT(missing, 0);
  edit->SetWidth(edit->Width() + missing);
  EXPECT_LE(MissingTextWidth(*edit), 0);
  edit->SetVisible(false);
  EXPECT_EQ(MissingTextWidth(*edit), 0);
  edit->SetVisible(true);
  edit->Clear();
  EXPECT_EQ(MissingTextWidth(*edit), 0);
  auto* button = MakeControl<TButton>(form, form, "Button", 8, 40, 20, 25);
  button->SetCaption(u"Alle wijzigingen annuleren");
  EXPECT_GT(PreferredWidth(*button), TextWidth(*button, button->Caption()));
  form->Free();
}

}  // namespace
