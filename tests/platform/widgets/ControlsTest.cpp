/*
 * Checks behaviour that controls share: alignment, inherited fonts and hints, colours, size
 * limits, mouse events and freeing. Properties are set through the control classes, and the
 * outcome is read back from them or, for fonts and colours, from the Qt widget behind Handle().
 * The fixture gives each test a form of 400 by 300 that owns the controls made by Add. The layout
 * test builds its own windows instead, because it repeats the layout for two font sizes.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPalette>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using Log = std::vector<std::string>;

class ControlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
  }
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }

  template <class T>
  T* Add(TWinControl* parent, TAlign align = alNone) {
    auto* control = new T(form.get());
    control->SetParent(parent);
    // Aligned last, when there is a parent whose area the control can take its strip from.
    control->SetAlign(align);
    return control;
  }

  TOwnedPtr<TForm> form;
};

// The layout of a typical window: a caption line on top whose height follows the font, a button
// bar below, a list on the left, a side panel on the right, the note filling the rest.
TEST_F(ControlsTest, AlignedChildrenTileTheClientAreaAtEveryFontSize) {
  int captionHeight[2] = {0, 0};
  for (const int size : {10, 12}) {
    SCOPED_TRACE("font size " + std::to_string(size));
    TOwnedPtr<TForm> window(CreateForm<TForm>(nullptr));
    window->SetClientWidth(400);
    window->SetClientHeight(300);
    window->Font().SetSize(size);
    auto* caption = new TLabel(window.get());
    caption->SetParent(window.get());
    caption->SetCaption("Persoon");
    caption->SetAlign(alTop);
    auto* buttons = new TPanel(window.get());
    buttons->SetParent(window.get());
    // The bar's height is 30 or 36, so the expected positions differ per font size and cannot
    // match by leftover values.
    buttons->SetHeight(size * 3);
    buttons->SetAlign(alBottom);
    auto* list = new TPanel(window.get());
    list->SetParent(window.get());
    list->SetWidth(120);
    list->SetAlign(alLeft);
    auto* hidden = new TPanel(window.get());
    hidden->SetParent(window.get());
    hidden->SetWidth(77);
    hidden->SetVisible(false);
    // Aligned like the list but invisible, so at first it must take no room.
    hidden->SetAlign(alLeft);
    auto* side = new TPanel(window.get());
    side->SetParent(window.get());
    side->SetWidth(90);
    side->SetAlign(alRight);
    auto* note = new TMemo(window.get());
    note->SetParent(window.get());
    note->SetAlign(alClient);

    const int h = caption->Height();
    EXPECT_EQ(h, QFontMetrics(ToQFont(window->Font())).height());
    captionHeight[size == 10 ? 0 : 1] = h;
    const int b = size * 3;
    EXPECT_EQ(caption->Bounds(), (TBounds{0, 0, 400, h}));
    EXPECT_EQ(buttons->Bounds(), (TBounds{0, 300 - b, 400, b}));
    EXPECT_EQ(list->Bounds(), (TBounds{0, h, 120, 300 - b - h}));
    EXPECT_EQ(side->Bounds(), (TBounds{310, h, 90, 300 - b - h}));
    // The note gets what the strips leave: 400 - 120 - 90 = 190 wide, and in height 300 less the
    // caption and the button bar.
    EXPECT_EQ(note->Bounds(), (TBounds{120, h, 190, 300 - b - h}));

    hidden->SetVisible(true);  // takes its strip after the list
    EXPECT_EQ(hidden->Bounds(), (TBounds{120, h, 77, 300 - b - h}));
    // The strip of 77 comes off the note: its left edge goes from 120 to 197 and its width from
    // 190 to 113. The list and the side panel keep their places.
    EXPECT_EQ(note->Bounds(), (TBounds{197, h, 113, 300 - b - h}));

    window->SetClientWidth(500);  // the strips follow the window
    EXPECT_EQ(side->Left(), 410);
    // The extra 100 goes to the note, 113 + 100 = 213, while the right-aligned panel keeps its
    // width and moves to 500 - 90 = 410.
    EXPECT_EQ(note->Width(), 213);
  }
  EXPECT_GT(captionHeight[1], captionHeight[0]);
}

TEST_F(ControlsTest, AlignmentWaitsWhileDisabled) {
  auto* panel = Add<TPanel>(form.get(), alNone);
  panel->SetBounds(0, 0, 200, 100);
  // Without a bevel the panel's whole width of 200 is available to its children, which the last
  // check counts on.
  panel->SetBevelOuter(bvNone);
  panel->DisableAlign();
  auto* top = Add<TPanel>(panel);
  top->SetHeight(30);
  top->SetAlign(alTop);
  EXPECT_NE(top->Width(), 200);
  // Carries out the layout held back since DisableAlign; no further change to the child is needed.
  panel->EnableAlign();
  EXPECT_EQ(top->Bounds(), (TBounds{0, 0, 200, 30}));
}

TEST_F(ControlsTest, ParentFontUntilTheControlGetsItsOwn) {
  auto* panel = Add<TPanel>(form.get());
  auto* edit = Add<TEdit>(panel);
  auto* label = Add<TLabel>(panel);
  panel->Font().SetSize(14);
  EXPECT_EQ(edit->Font().Size(), 14);
  EXPECT_EQ(label->Font().Size(), 14);
  // Changing one attribute of its own font is enough to cut the edit loose from its parent. The
  // size of 14 it had inherited stays, and later changes to the panel's font pass it by.
  edit->Font().SetStyle(fsBold);
  EXPECT_FALSE(edit->ParentFont());
  panel->Font().SetSize(9);
  EXPECT_EQ(edit->Font().Size(), 14);
  EXPECT_EQ(label->Font().Size(), 9);
  // Font().Height() is negative here and holds the character height in pixels, so its opposite is
  // Qt's pixel size.
  EXPECT_EQ(edit->Handle()->font().pixelSize(), -edit->Font().Height());
  // Takes over the parent's whole font again, so the edit's own bold style is dropped.
  edit->SetParentFont(true);
  EXPECT_EQ(edit->Font(), panel->Font());
}

TEST_F(ControlsTest, HintPartsAndShowHintFromTheParent) {
  struct Case {
    const char* hint;
    const char* shortPart;
    const char* longPart;
  };
  // The first bar divides the hint, so "a|b|c" gives "a" and "b|c". Without a bar both parts are
  // the whole text; with a bar, an empty side stays empty.
  const Case cases[] = {
      {"Kort|Lang", "Kort", "Lang"}, {"Alleen", "Alleen", "Alleen"}, {"|Lang", "", "Lang"},
      {"Kort|", "Kort", ""},         {"a|b|c", "a", "b|c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
    EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
  }
  auto* panel = Add<TPanel>(form.get());
  auto* edit = Add<TEdit>(panel);
  EXPECT_FALSE(edit->ShowHint());
  panel->SetShowHint(true);
  EXPECT_TRUE(edit->ShowHint());
  // Setting the value on the edit itself ends the inheritance, even though the panel still shows
  // hints.
  edit->SetShowHint(false);
  EXPECT_FALSE(edit->ParentShowHint());
  EXPECT_FALSE(edit->ShowHint());
}

TEST_F(ControlsTest, ColoursOfFieldsPanelsAndText) {
  auto* edit = Add<TEdit>(form.get());
  auto* panel = Add<TPanel>(form.get());
  auto* label = Add<TLabel>(panel);
  EXPECT_EQ(edit->Color(), clWindow);  // until set, the kind's own
  EXPECT_EQ(panel->Color(), clBtnFace);
  edit->SetColor(RGB(255, 255, 204));
  panel->SetColor(clInfoBk);
  label->Font().SetColor(clRed);
  // A field's background is the palette's Base role, a panel's is Window. A Qt child widget fills
  // itself with the Window colour just when autoFillBackground is on, hence the check on that
  // flag.
  EXPECT_EQ(edit->Handle()->palette().color(QPalette::Base), QColor(255, 255, 204));
  EXPECT_EQ(panel->Handle()->palette().color(QPalette::Window), ToQColor(clInfoBk));
  EXPECT_TRUE(panel->Handle()->autoFillBackground());
  EXPECT_EQ(label->Handle()->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
  // The font colour must not reach the disabled state, or a disabled label would look like an
  // enabled one.
  EXPECT_NE(label->Handle()->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_FALSE(label->Handle()->autoFillBackground());  // a label shows its parent until coloured
}

TEST_F(ControlsTest, ConstraintsHoldTheSize) {
  auto* panel = Add<TPanel>(form.get());
  // Width is held between 100 and 300: 50 becomes 100 and 1000 becomes 300. The 0 means no upper
  // limit, so a height of 500 stands.
  panel->SetConstraints({100, 100, 300, 0});
  panel->SetBounds(0, 0, 50, 500);
  EXPECT_EQ(panel->Width(), 100);
  EXPECT_EQ(panel->Height(), 500);
  panel->SetWidth(1000);
  EXPECT_EQ(panel->Width(), 300);
}

TEST_F(ControlsTest, MouseClicksOnControlsAsTheWindowCodeKnowsThem) {
  auto* panel = Add<TPanel>(form.get());
  panel->SetBounds(10, 10, 100, 50);
  auto* button = Add<TButton>(form.get());
  button->SetBounds(10, 100, 75, 25);
  Log log;
  const auto watch = [&log](TControl* c, const std::string& name) {
    // The name is captured by value because the handlers run long after watch has returned; the
    // log is shared by reference.
    c->OnMouseDown = [&log, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back(name + " down " + std::to_string(b) + (s.Contains(ssDouble) ? " double" : "") + " at " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [&log, name](TObject*, TMouseButton, TShiftState, int, int) { log.push_back(name + " up"); };
    c->OnClick = [&log, name](TObject*) { log.push_back(name + " click"); };
    c->OnDblClick = [&log, name](TObject*) { log.push_back(name + " dblclick"); };
  };
  watch(panel, "panel");
  watch(button, "button");
  form->Show();

  Simulate::ClickAt(panel, {5, 6});
  // OnClick comes before OnMouseUp, so code in a click handler runs while the release has not been
  // reported yet. A right click, checked next, gives no OnClick.
  EXPECT_EQ(log, (Log{"panel down 0 at 5,6", "panel click", "panel up"}));
  log.clear();
  Simulate::ClickAt(panel, {5, 6}, mbRight);
  EXPECT_EQ(log, (Log{"panel down 1 at 5,6", "panel up"}));
  log.clear();
  Simulate::DoubleClickAt(panel, {1, 2});
  // The second press reports OnDblClick first, then a mouse down with ssDouble, and no second
  // OnClick.
  EXPECT_EQ(log, (Log{"panel down 0 at 1,2", "panel click", "panel up", "panel dblclick", "panel down 0 double at 1,2",
                      "panel up"}));
  log.clear();
  Simulate::Click(button);  // the widget's own click: once
  // Click presses the middle of the button: half of 75 by 25, rounded down, is 37,12.
  EXPECT_EQ(log, (Log{"button down 0 at 37,12", "button click", "button up"}));
}

TEST_F(ControlsTest, FreedControlsLeaveParentAndForm) {
  auto* panel = Add<TPanel>(form.get());
  auto* edit = Add<TEdit>(panel);
  auto* other = Add<TEdit>(form.get());
  form->Show();
  edit->SetFocus();
  Simulate::ProcessEvents();
  EXPECT_EQ(form->ActiveControl(), edit);
  // The form owns the edit, yet freeing its parent destroys it too. Both counts drop to the one
  // remaining edit, and the panel and edit pointers must not be used after this.
  panel->Free();  // takes its children along
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  other->SetFocus();
  EXPECT_EQ(form->ActiveControl(), other);
  auto* outer = Add<TPanel>(form.get());
  auto* inner = Add<TPanel>(outer);
  // A control placed inside its own child would close a ring of parents. The attempt throws, and
  // the old parent stays.
  EXPECT_THROW(outer->SetParent(inner), Exception);
  EXPECT_EQ(outer->Parent(), form.get());
}

}  // namespace
