/*
 * Paints through a box's OnPaint handler, grabs the widget into an image and checks pixels, so the
 * tests judge what was drawn and not which calls were made. The fixture lays a white box over a
 * form of 200 by 100, and each test sets its handler before it shows the form and takes the image.
 * Pen position and text measures are also read outside the handler, when no painting is going on.
 */
#include "platform/widgets/PaintBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class PaintBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 200, 100);
    box = new TPaintBox(form.get());
    box->SetParent(form.get());
    box->SetAlign(alClient);
    box->SetColor(clWhite);
  }

  QImage Shot() const { return box->Handle()->grab().toImage(); }
  static bool IsBlack(const QImage& shot, int x, int y) { return shot.pixelColor(x, y) == QColor(Qt::black); }

  TOwnedPtr<TForm> form;
  TPaintBox* box = nullptr;
};

TEST_F(PaintBoxTest, LinesLeaveTheirEndPointAndFramesKeepInsideTheirRectangle) {
  box->OnPaint = [this](TObject*) {
    TCanvas& canvas = box->Canvas();
    canvas.MoveTo(10, 20);
    canvas.LineTo(50, 20);
    // FrameRect draws with the brush, so black is set here for the frame alone; the line above was
    // drawn with the pen.
    canvas.Brush().Color = clBlack;
    canvas.FrameRect({0, 40, 9, 49});
  };
  form->Show();
  const QImage shot = Shot();
  EXPECT_TRUE(IsBlack(shot, 10, 20));
  EXPECT_TRUE(IsBlack(shot, 49, 20));
  EXPECT_FALSE(IsBlack(shot, 50, 20)) << "the end point is not drawn";
  EXPECT_FALSE(IsBlack(shot, 10, 21));
  EXPECT_TRUE(IsBlack(shot, 0, 40));
  EXPECT_TRUE(IsBlack(shot, 9, 49)) << "Right and Bottom are the rectangle's last column and row";
  EXPECT_FALSE(IsBlack(shot, 10, 49));
  EXPECT_FALSE(IsBlack(shot, 5, 45)) << "a frame fills nothing";
  EXPECT_EQ(box->Canvas().PenPos(), (TPoint{50, 20}));
}

TEST_F(PaintBoxTest, TextIsDrawnBelowItsTopLeftCornerAndMeasuredWithTheCanvasFont) {
  box->Canvas().Font().SetHeight(-20);
  box->Canvas().Font().SetColor(clBlack);
  box->OnPaint = [this](TObject*) { box->Canvas().TextOut(5, 30, u"WWWW"); };
  form->Show();
  const QImage shot = Shot();
  const int width = box->Canvas().TextWidth(u"WWWW");
  EXPECT_GT(width, box->Canvas().TextWidth(u"W"));
  EXPECT_EQ(box->Canvas().TextHeight(u"x"), box->Canvas().TextHeight(u"WWWW"));
  // Any pixel darker than half lightness counts as ink. The bottom row is left out, so the ranges
  // 0 to 30 and from 30 on share no row.
  auto inkIn = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixelColor(x, y).lightness() < 128) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(inkIn(0, 30)) << "nothing above the text's cell";
  EXPECT_TRUE(inkIn(30, 30 + box->Canvas().TextHeight(u"W")));
}

TEST_F(PaintBoxTest, DrawingOutsideThePaintDrawsNothingAndAThrowingHandlerIsContained) {
  TCanvas& canvas = box->Canvas();
  EXPECT_FALSE(canvas.Drawing());
  canvas.MoveTo(0, 0);
  canvas.LineTo(20, 0);  // no painter: only the pen moves
  EXPECT_EQ(canvas.PenPos(), (TPoint{20, 0}));
  bool drawing = false;
  box->OnPaint = [&](TObject*) {
    // Noted before the throw, so a true value proves that the handler ran and had a painter.
    drawing = box->Canvas().Drawing();
    throw std::runtime_error("paint failed");
  };
  Application->OnException = [](TObject*, const std::exception&) {};
  form->Show();
  Simulate::ProcessEvents();
  (void)Shot();
  EXPECT_TRUE(drawing);
  EXPECT_FALSE(box->Canvas().Drawing()) << "the painter is let go after the handler";
}

}  // namespace
