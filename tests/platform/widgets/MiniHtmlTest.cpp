/*
 * Follows markup from string to pixels: Parse makes runs that refer to styles by index,
 * MiniHtmlLayout places the runs according to the settings, and the layout then draws them or
 * tells which anchor lies at a point. Parsing tests compare text, styles and colours. Layout tests
 * compare sizes and line counts, or draw on an image and look for pixels of one exact colour.
 * Expected widths are measured with the same fixed font that the settings carry, so the two must
 * stay equal.
 */
#include "platform/widgets/MiniHtml.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// Image N is a square of colors[N].
class SquareImages : public MiniHtmlImages {
 public:
  SquareImages(int size, std::vector<QColor> colors) : size_(size), colors_(std::move(colors)) {}
  // An index outside the colours gives a default QSize, which is invalid (-1 by -1). With two
  // colours, index 7 ends here, and the layout is expected to reserve no room for it.
  QSize ImageSize(int index) const override {
    return index >= 0 && index < static_cast<int>(colors_.size()) ? QSize(size_, size_) : QSize();
  }
  void DrawImage(QPainter& painter, QPoint topLeft, int index) const override {
    // Indexes without a check, so it must be called only with a number for which ImageSize gave a
    // real size.
    painter.fillRect(QRect(topLeft, QSize(size_, size_)), colors_[static_cast<size_t>(index)]);
  }

 private:
  int size_;
  std::vector<QColor> colors_;
};

// Keeps the font, the settings and the pixel count in one place, so that tests measure and draw
// under equal conditions.
class MiniHtmlTest : public WidgetTest {
 protected:
  static QFont BaseFont() {
    QFont font("DejaVu Sans");
    // A size in pixels does not depend on the screen's resolution, as a size in points would.
    font.setPixelSize(12);
    return font;
  }

  // Width 0 sets no limit: even with wrap on, three words stay on one line in the line breaking
  // test.
  static MiniHtmlSettings Settings(int width = 0, bool wrap = false) {
    MiniHtmlSettings settings;
    settings.Font = BaseFont();
    settings.Width = width;
    settings.WordWrap = wrap;
    return settings;
  }

  // Draws `layout` on white and counts the pixels of exactly `color`.
  static int CountPixels(const MiniHtmlLayout& layout, QColor color, QSize canvas = {300, 80}) {
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The painter lives in its own scope so that it has finished with the image before the
      // pixels are read.
      QPainter painter(&image);
      layout.Draw(painter, QPoint(0, 0));
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      // Only exact matches count. Smoothed edges of letters are blends, so tests on text ask for
      // more than zero pixels, while filled squares can be counted exactly.
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
  }
};

struct TextCase {
  const char16_t* Markup;
  const char16_t* Plain;
};

TEST_F(MiniHtmlTest, TagsAreDroppedEntitiesDecodedAndStrayMarkupShownAsText) {
  // Character numbers that are zero, a surrogate or beyond Unicode become U+FFFD, while unknown or
  // incomplete entities stay as typed. An unfinished tag such as "<b" is shown as text, but an
  // unfinished comment swallows the rest. A missing closing quote ends at the ">", so "rood" is
  // kept. A line end in the source is one blank; only <br> gives a new line.
  const TextCase cases[] = {
      {u"<b>Jansen</b> &amp; Zn", u"Jansen & Zn"},
      {u"&lt;Amsterdam&gt;", u"<Amsterdam>"},
      {u"a&nbsp;b&quot;c&copy;&plusmn;&rsquo;&tilde;", u"a\u00A0b\"c\u00A9\u00B1\u2019\u02DC"},
      {u"&#126;&#x41;&#65;", u"~AA"},
      {u"&#0;&#xD800;&#99999999;", u"\uFFFD\uFFFD\uFFFD"},
      {u"&unknown; & &; &#; &#xZZ;", u"&unknown; & &; &#; &#xZZ;"},
      {u"<FONT color=\"#FF0000\">rood</FONT><blink>!</blink><nobr>x</nobr>", u"rood!x"},
      {u"een<br>twee<BR />drie<br/>", u"een\ntwee\ndrie\n"},
      {u"3 < 4 <= 5 <", u"3 < 4 <= 5 <"},
      {u"a <b", u"a <b"},
      {u"x<!-- verborgen -->y<!DOCTYPE html>z", u"xyz"},
      {u"x<!-- nooit gesloten", u"x"},
      {u"</font></b></i></u></a>tekst</FONT>", u"tekst"},
      {u"<img src=\"idx:3\">", u""},
      {u"<font color=\"#FF0000>rood</font>", u"rood"},
      {u"regel\r\nvolgende", u"regel volgende"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(MiniHtml::Parse(c.Markup).PlainText(), QString::fromUtf16(c.Plain))
        << QString::fromUtf16(c.Markup).toStdString();
  }
}

TEST_F(MiniHtmlTest, StylesFollowTheTagsEvenWhenMisnested) {
  // The </b> ends bold although <i> was opened after it: "w" is bold and italic, "x" only italic,
  // and </i> then leaves "y" plain.
  const MiniHtml html = MiniHtml::Parse(u"<b>v<i>w</b>x</i>y<u>z</u>");
  struct Expected {
    const char* Text;
    bool Bold, Italic, Underline;
  };
  const Expected expected[] = {{"v", true, false, false},
                               {"w", true, true, false},
                               {"x", false, true, false},
                               {"y", false, false, false},
                               {"z", false, false, true}};
  // Asserted, not expected, because the loop below indexes the runs by the same count.
  ASSERT_EQ(html.Runs().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const MiniHtml::Run& run = html.Runs()[i];
    const MiniHtml::Style& style = html.StyleAt(run.StyleIndex);
    EXPECT_EQ(run.Text, QString(expected[i].Text));
    EXPECT_EQ(style.Bold, expected[i].Bold) << i;
    EXPECT_EQ(style.Italic, expected[i].Italic) << i;
    EXPECT_EQ(style.Underline, expected[i].Underline) << i;
  }
}

TEST_F(MiniHtmlTest, FontFramesNestAndRestore) {
  // Attribute values are given bare, in single quotes and in double quotes. The inner tag sets
  // only a background, and its end tag must bring back the whole outer style, so "c" equals "a" in
  // every field.
  const MiniHtml html = MiniHtml::Parse(
      u"<FONT color=clRed face='DejaVu Serif' size=\"14\">a<font bgcolor=#00FF00>b</font>c</FONT>d");
  ASSERT_EQ(html.Runs().size(), 4u);
  const MiniHtml::Style& a = html.StyleAt(html.Runs()[0].StyleIndex);
  const MiniHtml::Style& b = html.StyleAt(html.Runs()[1].StyleIndex);
  const MiniHtml::Style& c = html.StyleAt(html.Runs()[2].StyleIndex);
  const MiniHtml::Style& d = html.StyleAt(html.Runs()[3].StyleIndex);
  EXPECT_EQ(a.Color, clRed);
  EXPECT_EQ(a.Face, QString("DejaVu Serif"));
  EXPECT_EQ(a.PointSize, 14);
  EXPECT_EQ(a.Background, clNone);
  EXPECT_EQ(b.Color, clRed);  // inherited from the outer frame
  EXPECT_EQ(b.Background, clLime);
  EXPECT_EQ(c, a);
  // With the last frame closed nothing may linger: the style equals a freshly made one.
  EXPECT_EQ(d, MiniHtml::Style{});
}

TEST_F(MiniHtmlTest, ColoursByHexAndByName) {
  struct ColorCase {
    const char16_t* Text;
    std::optional<TColor> Expected;
  };
  // The # is optional, blanks around the value are ignored, and three digits are doubled: #f00
  // reads as FF0000. Names match in any case, with or without "cl". Five digits, a non-hex digit,
  // an unknown name and empty text give no colour, which differs from giving black.
  const ColorCase cases[] = {
      {u"#FF0000", clRed},       {u"ff0000", clRed},      {u" #00CF00 ", RGB(0, 0xCF, 0)},
      {u"#f00", clRed},          {u"FFFFFF", clWhite},    {u"clRed", clRed},
      {u"RED", clRed},           {u"clMoneyGreen", clMoneyGreen}, {u"clWindow", clWindow},
      {u"#12345", std::nullopt}, {u"orange", std::nullopt}, {u"", std::nullopt},
      {u"#GG0000", std::nullopt},
  };
  for (const ColorCase& c : cases) {
    EXPECT_EQ(ParseHtmlColor(QString::fromUtf16(c.Text)), c.Expected) << QString::fromUtf16(c.Text).toStdString();
  }
}

TEST_F(MiniHtmlTest, ImagesComeFromTheImageSourceByNumber) {
  const MiniHtml html = MiniHtml::Parse(u"<IMG src=\"idx:1\">x<img src=idx:0><img src=\"idx:x\"><img src=\"file.png\">");
  // Four image tags and one letter make three runs: the sources "idx:x" and "file.png" hold no
  // usable number and leave nothing behind.
  ASSERT_EQ(html.Runs().size(), 3u);
  EXPECT_EQ(html.Runs()[0].Kind, MiniHtml::RunKind::Image);
  EXPECT_EQ(html.Runs()[0].Image, 1);
  EXPECT_EQ(html.Runs()[2].Image, 0);

  // Index 0 is blue and index 1 red, so the markup draws red, "x", blue. The settings keep a
  // pointer to this object, so it must outlive their use.
  const SquareImages images(13, {Qt::blue, Qt::red});
  MiniHtmlSettings settings = Settings();
  // Measured first, without images, as the base for the widths below.
  const int textOnly = MiniHtmlLayout(MiniHtml::Parse(u"x"), settings).Size().width();
  settings.Images = &images;
  const MiniHtmlLayout layout(html, settings);
  // Two squares of 13 add 26 pixels, with no spacing around them.
  EXPECT_EQ(layout.Size().width(), textOnly + 26);
  EXPECT_GE(layout.Size().height(), 13);
  // All 169 pixels must be there: a square that is clipped, scaled or painted over by its
  // neighbour would give fewer or more.
  EXPECT_EQ(CountPixels(layout, Qt::red), 13 * 13);
  EXPECT_EQ(CountPixels(layout, Qt::blue), 13 * 13);

  // A number the image source does not have takes no room.
  const MiniHtmlLayout missing(MiniHtml::Parse(u"<img src=\"idx:7\">x"), settings);
  EXPECT_EQ(missing.Size().width(), textOnly);
}

TEST_F(MiniHtmlTest, AnchorsAreHitWhereTheirTextIsDrawn) {
  const MiniHtml html = MiniHtml::Parse(u"ga naar <a href=\"12\">persoon twaalf</a> of <A HREF='x.pdf'>bestand</A>");
  ASSERT_EQ(html.Anchors().size(), 2u);
  EXPECT_EQ(html.Anchors()[0], QString("12"));
  EXPECT_EQ(html.Anchors()[1], QString("x.pdf"));

  const MiniHtmlSettings settings = Settings();
  const MiniHtmlLayout layout(html, settings);
  const QFontMetrics metrics(BaseFont());
  const int y = layout.Size().height() / 2;
  const int firstStart = metrics.horizontalAdvance("ga naar ");
  // Each position is the width of the whole text before it, measured in the layout's font.
  const int firstEnd = metrics.horizontalAdvance("ga naar persoon twaalf");
  const int secondStart = metrics.horizontalAdvance("ga naar persoon twaalf of ");
  // The probes stay two or three pixels away from the link's edge, so rounding of text widths does
  // not decide the outcome.
  EXPECT_EQ(layout.AnchorAt({firstStart - 3, y}), -1);
  EXPECT_EQ(layout.AnchorAt({firstStart + 2, y}), 0);
  EXPECT_EQ(layout.AnchorAt({(firstStart + firstEnd) / 2, y}), 0);  // the blank inside the link
  EXPECT_EQ(layout.AnchorAt({firstEnd + 3, y}), -1);
  EXPECT_EQ(layout.AnchorAt({secondStart + 2, y}), 1);
  // Below the only line, and in the next check to the right of it, there is no anchor even though
  // one coordinate fits.
  EXPECT_EQ(layout.AnchorAt({secondStart + 2, layout.Size().height() + 2}), -1);
  EXPECT_EQ(layout.AnchorAt({layout.Size().width() + 5, y}), -1);
}

TEST_F(MiniHtmlTest, AnchorLooksFollowTheSettings) {
  const MiniHtml html = MiniHtml::Parse(u"<font color=\"#FF0000\"><a href=\"1\">WWWW</a></font>");
  MiniHtmlSettings settings = Settings();
  // A valid anchor colour wins from the font tag around the link, so no red may remain.
  settings.AnchorColor = QColor(0x44, 0x44, 0x44);
  EXPECT_GT(CountPixels(MiniHtmlLayout(html, settings), QColor(0x44, 0x44, 0x44)), 0);
  EXPECT_EQ(CountPixels(MiniHtmlLayout(html, settings), Qt::red), 0);
  // A default QColor is invalid and means no colour of its own for links: the red of the font tag
  // shows again.
  settings.AnchorColor = QColor();
  EXPECT_GT(CountPixels(MiniHtmlLayout(html, settings), Qt::red), 0);
}

TEST_F(MiniHtmlTest, LinesBreakAtBreaksAndWrapOnlyWhenAsked) {
  const QFontMetrics metrics(BaseFont());
  const int twoWords = metrics.horizontalAdvance("aaaa bbbb");
  const MiniHtml words = MiniHtml::Parse(u"aaaa bbbb cccc");
  struct LayoutCase {
    int Width;
    bool Wrap;
    int Lines;
  };
  // At twoWords + 2 the first two words fit and "cccc" moves to a second line. At 5 no word fits,
  // so each gets its own line and is not cut: three lines.
  const LayoutCase cases[] = {{0, true, 1}, {twoWords + 2, false, 1}, {twoWords + 2, true, 2}, {5, true, 3}};
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(MiniHtmlLayout(words, Settings(c.Width, c.Wrap)).LineCount(), c.Lines) << c.Width << " " << c.Wrap;
  }
  // Blanks where a line wraps are dropped: the wrapped lines are no wider than their words.
  const MiniHtmlLayout wrapped(words, Settings(twoWords + 2, true));
  EXPECT_LE(wrapped.Size().width(), twoWords + 1);

  const int line = MiniHtmlLayout(MiniHtml::Parse(u"x"), Settings()).Size().height();
  // Empty markup still takes the height of one line.
  EXPECT_EQ(MiniHtmlLayout(MiniHtml::Parse(u""), Settings()).Size().height(), line);
  // Two breaks in a row leave an empty line between "a" and "c", as high as a line with text.
  const MiniHtmlLayout three(MiniHtml::Parse(u"a<br><br>c"), Settings());
  EXPECT_EQ(three.LineCount(), 3);
  EXPECT_EQ(three.Size().height(), 3 * line);
  // Text joined by a style change is one word.
  EXPECT_EQ(MiniHtmlLayout(MiniHtml::Parse(u"<b>Jan</b>sen"), Settings(5, true)).LineCount(), 1);
}

TEST_F(MiniHtmlTest, LinesAreAlignedInTheBox) {
  // The background makes the left edge of the text a solid blue that can be found on the image,
  // which letter shapes would not give.
  const MiniHtml html = MiniHtml::Parse(u"<font bgcolor=\"#0000FF\">ab</font>");
  MiniHtmlSettings settings = Settings(200);
  // This is the width of the text itself, not of the box of 200.
  const int width = MiniHtmlLayout(html, settings).Size().width();
  for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
    settings.Alignment = alignment;
    const MiniHtmlLayout layout(html, settings);
    QImage image(220, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      layout.Draw(painter, QPoint(0, 0));
    }
    int first = -1;
    for (int x = 0; x < image.width() && first < 0; ++x) {
      if (image.pixelColor(x, 2) == QColor(Qt::blue)) first = x;
    }
    // Free room goes to the right, to both sides or to the left. A text 16 wide would start at 0,
    // at (200 - 16) / 2 = 92 or at 184.
    const int expected = alignment == Qt::AlignLeft ? 0 : alignment == Qt::AlignHCenter ? (200 - width) / 2 : 200 - width;
    // One pixel of play covers the rounding when the free room is odd.
    EXPECT_NEAR(first, expected, 1) << alignment;
  }
}

TEST_F(MiniHtmlTest, PlainTextShowsMarkupLiterally) {
  // Tags and entities stay as typed. The line end gives a real second line here, whereas Parse
  // makes it a blank.
  const MiniHtml html = MiniHtml::FromPlainText(u"<b>a</b>\r\nb &amp;");
  EXPECT_EQ(html.PlainText(), QString("<b>a</b>\nb &amp;"));
  EXPECT_EQ(MiniHtmlLayout(html, Settings()).LineCount(), 2);
}

TEST_F(MiniHtmlTest, MalformedMarkupNeverFails) {
  const char16_t* nasty[] = {
      u"<", u"<<<", u"<a", u"<a href", u"<a href=", u"<a href=\"", u"<font color=\"", u"<font size=99999999>x",
      u"<font size=-3 color=#>x", u"<img src=idx:>", u"<img src=\"idx:-1\">", u"<img src=\"idx:99999999999\">",
      u"&", u"&#", u"&#x", u"&#xFFFFFFFFFF;", u"<!--", u"<!", u"</", u"</>", u"<=>", u"<a =x>y</a>", u"<br",
      u"<b/><i/><u/>", u"\u0000<b>\u0000</b>", u"<a href=\"1\"><a href=\"2\">x</a></a>",
  };
  const SquareImages images(13, {Qt::red});
  // The narrow width with wrap on sends the odd input through line breaking as well as through
  // parsing.
  MiniHtmlSettings settings = Settings(40, true);
  settings.Images = &images;
  for (const char16_t* markup : nasty) {
    const MiniHtml html = MiniHtml::Parse(markup);
    const MiniHtmlLayout layout(html, settings);
    QImage image(60, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    layout.Draw(painter, QPoint(0, 0));
    // The answer may be -1 or a valid index. The cast keeps the comparison signed; against an
    // unsigned size, -1 would turn into a huge number.
    EXPECT_LT(layout.AnchorAt({1, 1}), static_cast<int>(html.Anchors().size()));
  }
  QString deep;
  // Opens 40000 tags and closes none. Code that calls itself once per open tag could run out of
  // stack on this, so nesting has to be kept in data.
  for (int i = 0; i < 20000; ++i) deep += "<font color=red><b>";
  deep += "x";
  EXPECT_EQ(MiniHtml::Parse(deep).PlainText(), QString("x"));
}

}  // namespace
