#pragma once
// Inside the window layer only: the small HTML of grid cells, HTML captions and status panels.
//
// Markup is parsed once into runs of text, images and line breaks, each run with its style; a
// layout then places the runs in lines (wrapping at blanks when asked), measures them, draws them
// with a QPainter and answers which anchor lies under a point.
//
// Understood: <FONT color= bgcolor= size= face=> ... </FONT>, <B>, <I>, <U> and their ends, <BR>
// (also "<br />"), <IMG src="idx:N"> (image N of the image source), <A href=...> ... </A>, and
// <BLINK>, which is drawn as plain text. Tag and attribute names ignore case; values may be quoted
// with " or ' or stand bare. Entities: &amp; &lt; &gt; &nbsp; &quot; &copy; &plusmn; &rsquo;
// &tilde; and numeric &#NNN; / &#xHH;. Every other tag is dropped unseen, an entity that is not
// known stays as written, and a "<" that starts no tag is text. Unbalanced ends are ignored, so no
// markup can fail: whatever is not understood is either text or nothing.
//
// Colours: "#RRGGBB", the same six hexadecimal digits without "#", or a colour name with or
// without its "cl" prefix ("clRed", "red", "clMoneyGreen", "clBtnFace"). FONT size is in points.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "platform/widgets/Graphics.h"

class QPainter;

// The numbered images that <IMG src="idx:N"> shows.
class MiniHtmlImages {
 public:
  virtual ~MiniHtmlImages() = default;
  // The size of image `index`; empty when there is no such image.
  virtual QSize ImageSize(int index) const = 0;
  virtual void DrawImage(QPainter& painter, QPoint topLeft, int index) const = 0;
};

class TImageList;

// The numbered images of an image list (which may be null: no images).
class ImageListImages : public MiniHtmlImages {
 public:
  explicit ImageListImages(const TImageList* list) : list_(list) {}
  QSize ImageSize(int index) const override;
  void DrawImage(QPainter& painter, QPoint topLeft, int index) const override;

 private:
  const TImageList* list_;
};

class MiniHtml {
 public:
  struct Style {
    QString Face;          // empty: the base font's family
    int PointSize = 0;     // 0: the base font's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clNone;       // clNone: the base text colour
    TColor Background = clNone;  // clNone: no background of its own
    int Anchor = -1;             // index into Anchors(), -1 outside links
    friend bool operator==(const Style&, const Style&) = default;
  };

  enum class RunKind { Text, Image, Break };
  struct Run {
    RunKind Kind = RunKind::Text;
    QString Text;    // Text runs
    int Image = -1;  // Image runs: the image number
    int StyleIndex = 0;
  };

  // Never throws, whatever the markup.
  static MiniHtml Parse(QStringView markup);
  // Text shown as it stands: every line feed breaks the line, carriage returns are dropped.
  static MiniHtml FromPlainText(QStringView text);

  const std::vector<Run>& Runs() const { return runs_; }
  // Every parsed text has at least the plain style, at index 0.
  int StyleCount() const { return static_cast<int>(styles_.size()); }
  const Style& StyleAt(int index) const { return styles_[static_cast<size_t>(index)]; }
  // The href values of the links, in order of appearance.
  const std::vector<QString>& Anchors() const { return anchors_; }
  // The text without markup, line breaks as "\n".
  QString PlainText() const;

 private:
  friend class MiniHtmlParser;
  int AddStyle(const Style& style);

  std::vector<Run> runs_;
  std::vector<Style> styles_;
  std::vector<QString> anchors_;
};

// A colour attribute value; nothing when it is neither hexadecimal nor a known name.
std::optional<TColor> ParseHtmlColor(QStringView text);

// How a layout draws: the base font and colour that markup changes, the look of links, and the
// box the text is placed in.
struct MiniHtmlSettings {
  QFont Font;
  QColor TextColor = Qt::black;
  // Links in this colour; an invalid colour leaves them in the colour of their FONT.
  QColor AnchorColor;
  bool AnchorUnderline = true;
  const MiniHtmlImages* Images = nullptr;
  // The width of the box; 0 for no limit. Lines are aligned inside it.
  int Width = 0;
  // Break lines at blanks so that they fit the width.
  bool WordWrap = false;
  Qt::Alignment Alignment = Qt::AlignLeft;
};

class MiniHtmlLayout {
 public:
  MiniHtmlLayout(const MiniHtml& html, const MiniHtmlSettings& settings);

  // The extent of the text: the widest line and the sum of the line heights.
  QSize Size() const { return {width_, height_}; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Draws with the box's top left corner at `origin`.
  void Draw(QPainter& painter, QPoint origin) const;
  // Whether a line reaches beyond `width` pixels from the box's left edge.
  bool Overflows(int width) const;
  // Draws as Draw, each line that reaches beyond `width` cut short of it and ended by an ellipsis
  // in the style of the text where it is cut.
  void DrawElided(QPainter& painter, QPoint origin, int width) const;
  // The index into the markup's Anchors() of the link under `point` (relative to the box's top
  // left corner), or -1.
  int AnchorAt(QPoint point) const;

 private:
  struct Fragment {
    int StyleIndex = 0;
    QString Text;
    int Image = -1;
    qreal X = 0;
    qreal Width = 0;
    int Line = 0;
  };
  struct Line {
    qreal Top = 0;
    qreal Ascent = 0;
    qreal Descent = 0;
    qreal Width = 0;
    qreal Offset = 0;  // from the alignment
  };
  friend class MiniHtmlLineBuilder;

  QFont FontOf(const MiniHtml::Style& style) const;
  QColor ColorOf(const MiniHtml::Style& style) const;
  void MeasureLines();
  QRectF FragmentRect(const Fragment& fragment) const;

  MiniHtml html_;
  MiniHtmlSettings settings_;
  std::vector<QFont> fonts_;  // by style index
  std::vector<QFontMetricsF> metrics_;
  std::vector<Fragment> fragments_;
  std::vector<Line> lines_;
  int width_ = 0;
  int height_ = 0;
};
