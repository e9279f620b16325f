/*
 * Draws letter and pin glyphs, reads them back as QImage through PictureAccess and judges them by
 * size, by inequality and by counts of visible pixels, so the exact shape a font gives a letter is
 * not fixed here.
 */
#include "platform/widgets/Glyphs.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/widgets/QtBridge.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using GlyphsTest = WidgetTest;

// Each alpha above 0 counts, so the half-transparent edge pixels of smoothed drawing are included.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return count;
}

TEST_F(GlyphsTest, LettersAndColoursMakeDistinctPicturesOfTheAskedSize) {
  const QImage h = PictureAccess::Image(LetterGlyph(16, 16, clNavy, clWhite, u"H"));
  const QImage p = PictureAccess::Image(LetterGlyph(16, 16, clNavy, clWhite, u"P"));
  const QImage red = PictureAccess::Image(LetterGlyph(16, 16, clRed, clWhite, u"H"));
  ASSERT_EQ(h.size(), QSize(16, 16));
  EXPECT_NE(h, p) << "the letter shows";
  EXPECT_NE(h, red) << "the colour shows";
  EXPECT_EQ(h.pixelColor(8, 2).rgb(), QColor(0, 0, 128).rgb()) << "filled with the background";
  const QImage twoLetters = PictureAccess::Image(LetterGlyph(16, 16, clTeal, clWhite, u"Vw"));
  // More than 200 of the 256 pixels leaves at most 55 see-through ones.
  EXPECT_GT(OpaquePixels(twoLetters), 200);

  const QImage pin = PictureAccess::Image(PinGlyph(16, 16, clRed));
  ASSERT_EQ(pin.size(), QSize(16, 16));
  EXPECT_GT(OpaquePixels(pin), 20);
  EXPECT_EQ(qAlpha(pin.pixel(0, 15)), 0) << "the corners stay transparent";
}

}  // namespace
