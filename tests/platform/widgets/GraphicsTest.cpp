/*
 * Checks colour values, font sizes, picture loading and a drawn symbol. Expected system colours
 * come from the application's palette and cell heights from QFontMetrics, so these checks do not
 * depend on one theme or font. Picture files are first written to a scratch folder and then
 * loaded, and PictureAccess gives the way to the QImage inside a TPicture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

#include "platform/widgets/Graphics.h"
#include "platform/widgets/QtBridge.h"
#include "platform/runtime/Exception.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using GraphicsTest = WidgetTest;

TEST_F(GraphicsTest, ColourValues) {
  // Red sits in the lowest byte and blue in the highest, the reverse of Qt's QRgb.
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
    // The group is named because color(role) alone would use whatever group the palette has as its
    // current one.
    const QColor q = palette.color(QPalette::Active, c.role);
    EXPECT_EQ(ColorToRGB(c.color), RGB(q.red(), q.green(), q.blue())) << std::hex << c.color;
  }
}

TEST_F(GraphicsTest, FontSizeAndHeight) {
  TFont font;
  ASSERT_EQ(font.PixelsPerInch(), 96);
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Size(), 8);
  // Size and height have opposite signs: 12 points at 96 pixels per inch is 12 * 96 / 72 = 16,
  // kept as -16, and 10 points is 13.33, kept as -13. Size -12 gives 16.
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
  // Set after the size loop, so those changes go uncounted. The 3 expected below are the two
  // SetHeight calls and the assignment from copy; the style set on copy itself does not count.
  font.OnChange = [&] { ++changes; };
  font.SetHeight(20);  // a cell height: the whole line fits in it
  EXPECT_LE(QFontMetrics(ToQFont(font)).height(), 20);
  QFont larger = ToQFont(font);
  // One pixel more must overflow the 20, or a font far too small would pass as well.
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

TEST_F(GraphicsTest, PicturesDecodeFromTheFormatsTheMaterialComesIn) {
  const std::string folder = testsupport::ScratchFolder("pictures");
  QImage source(24, 16, QImage::Format_RGB32);
  source.fill(QColor(200, 30, 60));
  for (const char* extension : {"bmp", "png", "jpg", "tif", "ico"}) {
    const std::string path = folder + "/foto." + extension;
    // Writing depends on Qt having a writer for the format, so this check tells a missing writer
    // apart from a failing load.
    ASSERT_TRUE(source.save(QString::fromStdString(path))) << extension;
    TPicture picture;
    ASSERT_NO_THROW(picture.LoadFromFile(UnicodeString::FromUtf8(path))) << extension;
    EXPECT_EQ(picture.Width(), 24) << extension;
    EXPECT_EQ(picture.Height(), 16) << extension;
  }
}

TEST_F(GraphicsTest, PictureThatCannotBeShownThrowsAndStaysAsItWas) {
  const std::string folder = testsupport::ScratchFolder("pictures");
  // A JPEG XR file has no decoder here, as a damaged picture has none: the caller shows its note.
  testsupport::WriteBytes(folder + "/foto.wdp", std::string("II\xBC\x01\x08\x00\x00\x00", 8) + std::string(64, '\x5A'));
  testsupport::WriteBytes(folder + "/kapot.png", std::string("\x89PNG\r\n\x1A\n", 8) + "afgebroken");
  TPicture picture;
  QImage kept(4, 4, QImage::Format_RGB32);
  kept.fill(Qt::blue);
  PictureAccess::SetImage(picture, kept);
  for (const char* name : {"/foto.wdp", "/kapot.png"}) {
    EXPECT_THROW(picture.LoadFromFile(UnicodeString::FromUtf8(folder + name)), Exception) << name;
    EXPECT_EQ(picture.Width(), 4) << name;
  }
  // A file that does not exist ends in the same exception type as one that cannot be decoded.
  EXPECT_THROW(picture.LoadFromFile(UnicodeString::FromUtf8(folder + "/ontbreekt.jpg")), Exception);
}

}  // namespace

// The alias GraphicsTest from the unnamed namespace can still be used here, in the rest of the
// same source file.
TEST_F(GraphicsTest, SymbolPictureIsASquareOfItsFillWithTheSymbolInInk) {
  const TPicture picture = SymbolPicture(16, clBlue, clWhite, u"+");
  ASSERT_EQ(picture.Width(), 16);
  ASSERT_EQ(picture.Height(), 16);
  const QImage& image = PictureAccess::Image(picture);
  EXPECT_EQ(image.pixelColor(2, 8), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners are rounded off";
  bool inked = false;
  // Row 8 is the middle, where the bar of the plus crosses. One light pixel in columns 4 to 11 is
  // enough, and the blue fill cannot pass for one, with a lightness near 127.
  for (int x = 4; x < 12; ++x) inked = inked || image.pixelColor(x, 8).lightness() > 200;
  EXPECT_TRUE(inked);
  EXPECT_THROW(SymbolPicture(0, clBlue, clWhite, u"+"), Exception);
}
