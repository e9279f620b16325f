/*
 * Checks the geometry and mouse behaviour of panels, splitters, images and bevels on a form with a
 * client area of 400 by 300, the size from which the expected numbers follow. Controls are laid
 * out by alignment as they are added, so the order of the Add calls decides which control a
 * splitter resizes. Splitters are moved with simulated drags, and pictures are loaded from PNG
 * data made in memory.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// Encodes a plain image as PNG, so that loading it runs the real decoder. The string carries
// binary data, zero bytes included, because toStdString goes by the length of the array.
std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class ExtCtrlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetClientWidth(400);
    form->SetClientHeight(300);
  }
  // The form is freed here because a fixture member would otherwise live until after the base
  // TearDown.
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }

  template <class T>
  T* Add(TWinControl* parent, TAlign align) {
    // The form owns the control and frees it, while the parent decides where it is laid out.
    auto* control = new T(form.get());
    control->SetParent(parent);
    control->SetAlign(align);
    return control;
  }

  TOwnedPtr<TForm> form;
};

TEST_F(ExtCtrlsTest, PanelChildrenKeepClearOfBorderAndBevels) {
  auto* panel = Add<TPanel>(form.get(), alClient);
  auto* inside = Add<TPanel>(panel, alClient);
  // One bevel of one pixel on each side leaves 400 - 2 by 300 - 2.
  EXPECT_EQ(inside->Bounds(), (TBounds{1, 1, 398, 298}));  // raised outer bevel
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  // Two bevels of two pixels take 4 on each side: 400 - 8 = 392 and 300 - 8 = 292.
  EXPECT_EQ(inside->Bounds(), (TBounds{4, 4, 392, 292}));
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  EXPECT_EQ(inside->Bounds(), (TBounds{0, 0, 400, 300}));
  panel->SetCaption("Geen persoon");
  UnicodeString caption;
  ASSERT_TRUE(panel->GetTextProperty("Caption", caption));
  EXPECT_EQ(caption, "Geen persoon");
}

TEST_F(ExtCtrlsTest, SplitterResizesTheControlBeforeItWithinMinSize) {
  auto* list = Add<TPanel>(form.get(), alLeft);
  list->SetWidth(100);
  auto* splitter = Add<TSplitter>(form.get(), alLeft);
  splitter->MinSize = 50;
  auto* note = Add<TPanel>(form.get(), alClient);
  ASSERT_EQ(splitter->Left(), 100);
  EXPECT_EQ(splitter->ResizedControl(), list);
  int moved = 0;
  splitter->OnMoved = [&](TObject*) { ++moved; };
  form->Show();

  struct Case {
    int drag;
    int width;
  };
  // The drags follow one another on the same splitter: 100 + 40 = 140; 140 - 200 is below MinSize
  // and stops at 50; 50 + 1000 stops at 347, which leaves the note its 50 beside the 3 pixel
  // splitter; the last moves nothing.
  const Case cases[] = {{40, 140}, {-200, 50}, {1000, 400 - 3 - 50}, {0, 400 - 3 - 50}};
  for (const Case& c : cases) {
    // The start point is relative to the splitter, so it still hits the bar after earlier drags
    // moved it.
    Simulate::Drag(splitter, {1, 50}, {1 + c.drag, 50});
    EXPECT_EQ(list->Width(), c.width) << c.drag;
    EXPECT_EQ(splitter->Left(), c.width) << c.drag;
    EXPECT_EQ(note->Left(), c.width + 3) << c.drag;
  }
  EXPECT_EQ(moved, 3);  // the last drag changed nothing

  auto* top = Add<TPanel>(note, alTop);
  top->SetHeight(80);
  auto* bar = Add<TSplitter>(note, alTop);
  bar->SetHeight(4);
  Add<TMemo>(note, alClient);
  // A top-aligned splitter works on heights: 80 + 20 = 100.
  Simulate::Drag(bar, {10, 1}, {10, 21});
  EXPECT_EQ(top->Height(), 100);
}

TEST_F(ExtCtrlsTest, ImagePlacesItsPicture) {
  auto* image = Add<TImage>(form.get(), alNone);
  image->SetBounds(0, 0, 100, 50);
  // Without a picture the bounds are all zero.
  EXPECT_EQ(image->PictureBounds(), TBounds{});
  struct Case {
    int width;
    int height;
    bool stretch;
    bool proportional;
    bool center;
    TBounds expected;
  };
  // In a box of 100 by 50, centring 40x20 gives (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15. A
  // 200x50 picture shrinks by half to 100x25, and its centred top of 12.5 becomes 12. With stretch
  // added, proportional does enlarge: 40x40 grows to 50x50 at left 25.
  const Case cases[] = {
      {40, 20, false, false, false, {0, 0, 40, 20}},  {40, 20, false, false, true, {30, 15, 40, 20}},
      {40, 20, false, true, true, {30, 15, 40, 20}},   // proportional never enlarges
      {200, 50, false, true, false, {0, 0, 100, 25}},  // but it shrinks to fit
      {200, 50, false, true, true, {0, 12, 100, 25}}, {200, 50, false, false, false, {0, 0, 200, 50}},
      {40, 20, true, false, false, {0, 0, 100, 50}},  {40, 40, true, true, true, {25, 0, 50, 50}},
  };
  for (const Case& c : cases) {
    image->Picture().LoadFromBytes(PngBytes(c.width, c.height));
    image->SetStretch(c.stretch);
    image->SetProportional(c.proportional);
    image->SetCenter(c.center);
    const TBounds b = image->PictureBounds();
    EXPECT_EQ(b, c.expected) << c.width << "x" << c.height << " stretch " << c.stretch << " proportional "
                             << c.proportional << " center " << c.center << ": " << b.Left << "," << b.Top << " "
                             << b.Width << "x" << b.Height;
  }
  // The picture is still the 40x40 one of the last case, and the control takes over its width.
  image->SetAutoSize(true);
  EXPECT_EQ(image->Width(), 40);
  const int before = image->Picture().Width();
  // A failed load must throw and leave the earlier picture in place.
  EXPECT_THROW(image->Picture().LoadFromBytes("no image at all"), Exception);
  EXPECT_EQ(image->Picture().Width(), before);
  image->Picture().Clear();
  EXPECT_TRUE(image->Picture().Empty());
}

// A bevel drawn over a control leaves it usable: clicks go through to the control below.
TEST_F(ExtCtrlsTest, BevelLetsClicksThroughToTheControlsItFrames) {
  form->Show();
  auto* edit = MakeControl<TEdit>(form.get(), form.get(), "edtTekst", 16, 38, 200, 100);
  auto* bevel = MakeControl<TBevel>(form.get(), form.get(), "Bevel1", 8, 30, 216, 116);
  EXPECT_EQ(bevel->Shape(), bsBox);
  bevel->SetShape(bsFrame);
  Simulate::ProcessEvents();
  // The point lies at (116, 88) on the form, inside the bevel too, which was made later than the
  // edit.
  EXPECT_EQ(Screen->ControlAtPos(edit->ClientToScreen({100, 50})), edit);
  // Two pixels inside the bevel but outside the edit, so the form itself is found.
  EXPECT_EQ(Screen->ControlAtPos(form->ClientToScreen({10, 32})), form.get()) << "on the frame itself";
}

}  // namespace
