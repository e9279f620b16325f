#include "platform/widgets/HTMLStatusBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class HTMLStatusBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 100);
    bar = new THTMLStatusBar(form.get());
    bar->SetParent(form.get());
    auto* images = new TImageList(form.get());
    images->SetSize(10, 10);
    QImage blue(10, 10, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    TPicture picture;
    PictureAccess::SetImage(picture, blue);
    images->Add(picture);
    bar->SetImages(images);
    for (int width : {60, 30, 100, 50}) bar->AddPanel().SetWidth(width);
    form->Show();
    Simulate::ProcessEvents();
  }

  QColor At(int panel, int x, int y) const {
    const QImage shot = bar->Handle()->grab().toImage();
    return shot.pixelColor(bar->PanelBounds(panel).Left + x, y);
  }

  TOwnedPtr<TForm> form;
  THTMLStatusBar* bar = nullptr;
};

TEST_F(HTMLStatusBarTest, PanelsLieSideBySideAndTheLastTakesTheRest) {
  EXPECT_EQ(bar->Top(), form->ClientHeight() - bar->Height());
  EXPECT_EQ(bar->PanelBounds(0), (TBounds{0, 0, 60, bar->ClientHeight()}));
  EXPECT_EQ(bar->PanelBounds(2).Left, 90);
  EXPECT_EQ(bar->PanelBounds(3).Width, 400 - 190);
  EXPECT_THROW(bar->Panels(4), ERangeError);
}

TEST_F(HTMLStatusBarTest, TextImageAndProgressPanelsDrawTheirContent) {
  bar->Panels(0).SetText("<FONT bgcolor=\"#FF0000\">&nbsp;&nbsp;&nbsp;&nbsp;</FONT>");
  bar->Panels(1).SetStyle(psImage);
  bar->Panels(1).SetImageIndex(0);
  bar->Panels(1).SetAlignment(taCenter);
  THTMLStatusPanel& progress = bar->Panels(2);
  progress.SetStyle(psProgress);
  TStatusProgress& p = progress.Progress();
  p.Background = clWhite;
  p.Level0Color = p.Level0ColorTo = clGreen;
  p.Level1Color = p.Level1ColorTo = clNavy;
  p.Level1Perc = 50;
  p.Level2Perc = 100;
  p.Max = 10;
  progress.SetPosition(5);
  const int middle = bar->ClientHeight() / 2;

  EXPECT_EQ(At(0, 5, middle), QColor(Qt::red));
  EXPECT_EQ(At(1, 15, middle), QColor(Qt::blue));
  EXPECT_EQ(At(2, 10, middle), QColor(0, 0x80, 0));
  EXPECT_EQ(At(2, 80, middle), QColor(Qt::white)) << "past the position: the background";
  progress.SetPosition(10);
  EXPECT_EQ(At(2, 80, middle), QColor(0, 0, 0x80)) << "past Level1Perc: the second level";

  // Back to a text panel (the bar's state is kept for the next run), and no image.
  progress.SetStyle(psText);
  bar->Panels(1).SetImageIndex(-1);
  EXPECT_NE(At(2, 10, middle), QColor(0, 0x80, 0));
  EXPECT_NE(At(1, 15, middle), QColor(Qt::blue));
}

// A text set at run time widens its panel while the panels after it keep room for theirs; what
// still does not fit ends in an ellipsis with the whole text in the panel's tip.
TEST_F(HTMLStatusBarTest, APanelWidensToItsTextAndACutTextShowsWholeInTheTip) {
  const UnicodeString count = u"641368 bevindingen";
  bar->Panels(1).SetText(count);
  EXPECT_GE(bar->PanelBounds(1).Width, bar->PanelTextWidth(1));
  EXPECT_FALSE(bar->PanelTextCut(1));
  EXPECT_EQ(bar->PanelBounds(2).Left, bar->PanelBounds(1).Left + bar->PanelBounds(1).Width);
  TRect area;
  EXPECT_TRUE(bar->CutTextAt({bar->PanelBounds(1).Left + 2, 2}, area).IsEmpty());

  // A shorter text gives the room back.
  bar->Panels(1).SetText(u"7");
  EXPECT_EQ(bar->PanelBounds(1).Width, 30);

  // The last panel keeps room for its own text; the first cannot widen past that.
  bar->Panels(3).SetText(u"Laatste");
  const UnicodeString wide = u"Aantal met naam Vos: 276 personen in deze stamboom, en nog veel meer tekst dan past";
  bar->Panels(0).SetText(wide);
  EXPECT_FALSE(bar->PanelTextCut(3));
  ASSERT_TRUE(bar->PanelTextCut(0));
  EXPECT_EQ(bar->CutTextAt({2, 2}, area), wide);
  EXPECT_EQ(area.Left, 0);
}

}  // namespace
