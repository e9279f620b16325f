#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

#include "platform/widgets/Graphics.h"
#include "platform/widgets/QtBridge.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using GraphicsTest = WidgetTest;

TEST_F(GraphicsTest, ColourValues) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(GetRValue(clMoneyGreen), 0xC0);
  EXPECT_EQ(GetGValue(clMoneyGreen), 0xDC);
  EXPECT_EQ(static_cast<uint32_t>(clWindow), 0xFF000005u);
  EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0xFF00000Fu);
  EXPECT_TRUE(IsSystemColor(clInfoBk));
  EXPECT_FALSE(IsSystemColor(clRed));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clNone).alpha(), 0);
}

TEST_F(GraphicsTest, SystemColoursFollowThePalette) {
  const QPalette palette = QApplication::palette();
  const struct {
    TColor color;
    QPalette::ColorRole role;
  } cases[] = {
      {clWindow, QPalette::Base},
      {clWindowText, QPalette::Text},
      {clBtnFace, QPalette::Button},
      {clHighlight, QPalette::Highlight},
      {clInfoBk, QPalette::ToolTipBase},
      {clCaptionText, QPalette::HighlightedText},
      {clActiveCaption, QPalette::Highlight},
  };
  for (const auto& c : cases) {
    const QColor q = palette.color(QPalette::Active, c.role);
    EXPECT_EQ(ColorToRGB(c.color), RGB(q.red(), q.green(), q.blue())) << std::hex << c.color;
  }
}

TEST_F(GraphicsTest, FontSizeAndHeight) {
  TFont font;
  ASSERT_EQ(font.PixelsPerInch(), 96);
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Size(), 8);
  const struct {
    int size;
    int height;
  } bySize[] = {{12, -16}, {10, -13}, {9, -12}, {-12, 16}};
  for (const auto& c : bySize) {
    font.SetSize(c.size);
    EXPECT_EQ(font.Height(), c.height) << c.size;
    EXPECT_EQ(font.Size(), c.size) << c.size;
  }
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetHeight(20);  // a cell height: the whole line fits in it
  EXPECT_LE(QFontMetrics(ToQFont(font)).height(), 20);
  QFont larger = ToQFont(font);
  larger.setPixelSize(larger.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(larger).height(), 20);
  font.SetHeight(-16);  // a character height
  EXPECT_EQ(ToQFont(font).pixelSize(), 16);
  TFont copy = font;
  copy.SetStyle(fsBold | fsItalic);
  font = copy;
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(ToQFont(font).bold());
  EXPECT_GT(TextWidth(font, "Jansen"), TextWidth(font, "Jan"));
}

}  // namespace
