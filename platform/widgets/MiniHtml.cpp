/*
 * Turns a small subset of HTML, or plain text, into styled runs, breaks those runs into lines, and
 * then paints, elides or hit-tests the result. The parser fills a MiniHtml with runs that refer by
 * index to a table of distinct styles and, through a style, to an anchor. MiniHtmlLayout builds
 * one font and one metrics object per style index, so the three tables run parallel. Its
 * constructor has a fixed order: fonts and metrics first, then the line builder that places
 * fragments, then MeasureLines, which gives each line its height, top and alignment offset.
 * Drawing and hit-testing only read those results.
 */
#include "platform/widgets/MiniHtml.h"

#include <QRegion>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/widgets/QtBridge.h"

namespace {

struct NamedColor {
  const char* Name;
  TColor Color;
};

// The colour names markup may use, without their "cl" prefix.
constexpr NamedColor kColorNames[] = {
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Grey", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
    {"MoneyGreen", clMoneyGreen},
    {"SkyBlue", clSkyBlue},
    {"Cream", clCream},
    {"MedGray", clMedGray},
    {"ScrollBar", clScrollBar},
    {"Background", clBackground},
    {"ActiveCaption", clActiveCaption},
    {"InactiveCaption", clInactiveCaption},
    {"Menu", clMenu},
    {"Window", clWindow},
    {"WindowFrame", clWindowFrame},
    {"MenuText", clMenuText},
    {"WindowText", clWindowText},
    {"CaptionText", clCaptionText},
    {"ActiveBorder", clActiveBorder},
    {"InactiveBorder", clInactiveBorder},
    {"AppWorkSpace", clAppWorkSpace},
    {"Highlight", clHighlight},
    {"HighlightText", clHighlightText},
    {"BtnFace", clBtnFace},
    {"BtnShadow", clBtnShadow},
    {"GrayText", clGrayText},
    {"BtnText", clBtnText},
    {"InactiveCaptionText", clInactiveCaptionText},
    {"BtnHighlight", clBtnHighlight},
    {"3DDkShadow", cl3DDkShadow},
    {"3DLight", cl3DLight},
    {"InfoText", clInfoText},
    {"InfoBk", clInfoBk},
    {"HotLight", clHotLight},
    {"MenuHighlight", clMenuHighlight},
    {"MenuBar", clMenuBar},
};

struct NamedEntity {
  const char* Name;
  char16_t Unit;
};

// Entity names are matched case-sensitively, so "&amp;" is replaced and "&AMP;" stays as typed.
// The no-break space is kept as U+00A0, which the line builder does not treat as a blank, so no
// line wraps there.
constexpr NamedEntity kEntities[] = {
    {"amp", u'&'},       {"lt", u'<'},          {"gt", u'>'},     {"nbsp", u'\u00A0'}, {"quot", u'"'},
    {"copy", u'\u00A9'}, {"plusmn", u'\u00B1'}, {"rsquo", u'\u2019'}, {"tilde", u'\u02DC'},
};

// Bounds the text between "&" and ";". A bare "&" followed by a semicolon much later in the text
// is therefore not taken for an entity.
constexpr int kLongestEntity = 10;  // "#x10FFFF" and the names fit

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// The three-digit form doubles each digit and calls itself once with six: "f80" becomes "ff8800",
// which gives RGB(255, 136, 0). Any other length has no value, which lets ParseHtmlColor go on to
// try the text as a name.
std::optional<TColor> ParseHex(QStringView digits) {
  if (digits.size() == 3) {
    const QString expanded = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    return ParseHex(expanded);
  }
  if (digits.size() != 6) return std::nullopt;
  bool ok = false;
  const uint value = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return RGB(static_cast<int>(value >> 16) & 0xFF, static_cast<int>(value >> 8) & 0xFF, static_cast<int>(value) & 0xFF);
}

// Appends code point `code` (U+FFFD for one that no text can hold).
void AppendCodePoint(QString& out, uint code) {
  const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  const char32_t unit = valid ? static_cast<char32_t>(code) : U'\uFFFD';
  out += QString::fromUcs4(&unit, 1);
}

}  // namespace

// A leading "#" commits to hex: when the digits are bad there is no second try as a name. Without
// it hex is tried first, then the name with or without "cl", in any case: "clRed" is too long for
// three digits and too short for six, loses its prefix and matches "Red".
std::optional<TColor> ParseHtmlColor(QStringView text) {
  text = text.trimmed();
  if (text.startsWith(u'#')) return ParseHex(text.mid(1));
  if (const auto hex = ParseHex(text)) return hex;
  if (text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) text = text.mid(2);
  for (const NamedColor& named : kColorNames) {
    if (text.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0) return named.Color;
  }
  return std::nullopt;
}

// One pass over the markup. Bold, italic and underline are counted rather than stacked, and FONT
// frames are popped by any </FONT>, so misnested or unbalanced markup degrades instead of failing.
class MiniHtmlParser {
 public:
  // Keeps only a view, so the markup must stay alive until Parse returns. Parse moves the result
  // out, so a parser serves for one call.
  explicit MiniHtmlParser(QStringView markup) : in_(markup) {}

  MiniHtml Parse() {
    // Registers the default style as index 0 before any text is read. Even empty markup then has a
    // style, and DrawElided can fall back on index 0.
    UpdateStyle();
    while (pos_ < in_.size()) {
      const QChar c = in_[pos_];
      // When Tag refuses, nothing was consumed and the "<" is added as ordinary text below, so "a
      // < b" shows as written.
      if (c == u'<' && Tag()) continue;
      if (c == u'&') {
        Entity();
        continue;
      }
      ++pos_;
      // Dropping the carriage return makes a CR LF pair one blank instead of two. Other blanks
      // each become a space and are not collapsed, so two spaces in the markup stay two.
      if (c == u'\r') continue;
      text_ += IsBlank(c) ? QChar(u' ') : c;
    }
    FlushText();
    return std::move(out_);
  }

 private:
  struct Attribute {
    QString Name;
    QString Value;
  };
  // The complete font state inside one FONT tag, not just what that tag changed. The empty face,
  // the size 0 and clNone mean "not set", and the layout then uses its own settings.
  struct FontFrame {
    QString Face;
    int PointSize = 0;
    TColor Color = clNone;
    TColor Background = clNone;
  };

  // A tag at pos_; false (nothing consumed) when the "<" starts none.
  bool Tag() {
    qsizetype p = pos_ + 1;
    if (p < in_.size() && in_[p] == u'!') return Comment();
    const bool closing = p < in_.size() && in_[p] == u'/';
    if (closing) ++p;
    // A tag name must start with a letter, so "<3" and "< b" remain text.
    if (p >= in_.size() || !in_[p].isLetter()) return false;
    const qsizetype nameStart = p;
    while (p < in_.size() && IsNameChar(in_[p])) ++p;
    const QString name = in_.mid(nameStart, p - nameStart).toString().toLower();
    std::vector<Attribute> attributes;
    // Works on the local position p, so a tag that never closes leaves pos_ where it was and its
    // "<" is shown as text.
    if (!Attributes(p, attributes)) return false;
    pos_ = p;
    // The collected text still belongs to the style before this tag, so it must be flushed before
    // Apply changes the state. UpdateStyle comes last, so that text after the tag gets the new
    // style.
    FlushText();
    Apply(name, closing, attributes);
    UpdateStyle();
    return true;
  }

  // Reads the attributes up to and past the closing ">"; false when the tag never closes.
  bool Attributes(qsizetype& p, std::vector<Attribute>& attributes) const {
    while (p < in_.size()) {
      const QChar c = in_[p];
      if (c == u'>') {
        ++p;
        return true;
      }
      // A slash between attributes is skipped like a blank. "<br/>" therefore works, and "<b/>"
      // counts as an opening tag.
      if (IsBlank(c) || c == u'/') {
        ++p;
        continue;
      }
      Attribute attribute;
      const qsizetype nameStart = p;
      while (p < in_.size() && !IsBlank(in_[p]) && in_[p] != u'=' && in_[p] != u'>' && in_[p] != u'/') ++p;
      // Guarantees progress: without this step a name of length zero would leave p in place and
      // the loop would never end.
      if (p == nameStart) ++p;  // a stray "=": skip it
      attribute.Name = in_.mid(nameStart, p - nameStart).toString().toLower();
      // Looks past blanks with a second position, so that p moves only when an "=" really follows.
      // In "a b=1" the first attribute keeps an empty value and "b" is read as the next one.
      qsizetype q = p;
      while (q < in_.size() && IsBlank(in_[q])) ++q;
      if (q < in_.size() && in_[q] == u'=') {
        ++q;
        while (q < in_.size() && IsBlank(in_[q])) ++q;
        attribute.Value = Value(q);
        p = q;
      }
      attributes.push_back(std::move(attribute));
    }
    return false;
  }

  // An attribute value at q; q moves past it. A quote that never closes ends at the tag's ">".
  QString Value(qsizetype& q) const {
    if (q >= in_.size()) return {};
    const QChar quote = in_[q];
    if (quote == u'"' || quote == u'\'') {
      const qsizetype start = q + 1;
      qsizetype end = in_.indexOf(quote, start);
      if (end < 0) {
        end = in_.indexOf(u'>', start);
        if (end < 0) end = in_.size();
        // Stops on the ">" and not after it, because Attributes still has to see that character to
        // end the tag.
        q = end;
      } else {
        q = end + 1;
      }
      return in_.mid(start, end - start).toString();
    }
    // An unquoted value ends at a blank or ">" only. A slash is part of it, so href=a/b is read
    // whole.
    const qsizetype start = q;
    while (q < in_.size() && !IsBlank(in_[q]) && in_[q] != u'>') ++q;
    return in_.mid(start, q - start).toString();
  }

  // "<!-- ... -->" and "<!...>" show nothing; an unclosed one swallows the rest.
  bool Comment() {
    // The two forms end differently: a dashed comment may contain ">" and ends only at "-->",
    // three characters long, while "<!DOCTYPE ...>" ends at the first ">".
    const bool dashes = in_.mid(pos_, 4) == QLatin1String("<!--");
    const qsizetype end = dashes ? in_.indexOf(QLatin1String("-->"), pos_ + 4) : in_.indexOf(u'>', pos_);
    FlushText();
    if (end < 0) {
      pos_ = in_.size();
    } else {
      pos_ = end + (dashes ? 3 : 1);
    }
    return true;
  }

  // Replaces the entity at pos_ by its character. When there is no semicolon, nothing before it,
  // too much before it or an unknown name, only the "&" is taken as text and reading goes on right
  // after it, so "A & B" survives unchanged.
  void Entity() {
    const qsizetype end = in_.indexOf(u';', pos_ + 1);
    if (end > pos_ + 1 && end - pos_ - 1 <= kLongestEntity && AppendEntity(in_.mid(pos_ + 1, end - pos_ - 1))) {
      pos_ = end + 1;
      return;
    }
    text_ += u'&';
    ++pos_;
  }

  // Takes the text between "&" and ";". "#65" and "#x41" both append "A". A number without digits
  // or with a wrong digit returns false and appends nothing, whereas a readable number outside
  // Unicode, such as "#99999999", succeeds with U+FFFD.
  bool AppendEntity(QStringView name) {
    if (name.startsWith(u'#')) {
      const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
      const QStringView digits = name.mid(hex ? 2 : 1);
      bool ok = false;
      const uint code = digits.isEmpty() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
      if (!ok) return false;
      AppendCodePoint(text_, code);
      return true;
    }
    for (const NamedEntity& entity : kEntities) {
      if (name == QLatin1String(entity.Name)) {
        text_ += QChar(entity.Unit);
        return true;
      }
    }
    return false;
  }

  // Gives the first attribute of that name, so a duplicate later in the tag is ignored. Null means
  // absent, which differs from present with an empty value. The pointer is good only while the
  // vector lives unchanged. Names were lowercased on reading, so ask for them in lower case.
  static const QString* Find(const std::vector<Attribute>& attributes, const char* name) {
    for (const Attribute& attribute : attributes) {
      if (attribute.Name == QLatin1String(name)) return &attribute.Value;
    }
    return nullptr;
  }

  // Expects the name in lower case, as Tag passes it. Unknown tags fall through and change
  // nothing, so their content is shown in the current style. Both "<br>" and "</br>" break the
  // line.
  void Apply(const QString& name, bool closing, const std::vector<Attribute>& attributes) {
    if (name == u"font") return closing ? PopFont() : PushFont(attributes);
    if (name == u"b") return Count(bold_, closing);
    if (name == u"i") return Count(italic_, closing);
    if (name == u"u") return Count(underline_, closing);
    if (name == u"br") return AddRun(MiniHtml::RunKind::Break, {}, -1);
    if (name == u"img" && !closing) return Image(attributes);
    if (name == u"a") return Link(closing, attributes);
  }

  // Stops at zero so that a stray closing tag leaves no debt: in "</b><b>x" the counter goes 0, 0,
  // 1 and x is bold. Without the limit it would go 0, -1, 0 and x would be plain.
  static void Count(int& counter, bool closing) { counter = closing ? std::max(0, counter - 1) : counter + 1; }

  void PushFont(const std::vector<Attribute>& attributes) {
    // Starts from a copy of the enclosing frame, so nested FONT tags inherit what they don't set.
    // A value that can't be read also keeps the inherited one. The frame is pushed even when
    // nothing changed, because the matching closing tag will pop one.
    FontFrame frame = fonts_.empty() ? FontFrame{} : fonts_.back();
    if (const QString* face = Find(attributes, "face"); face && !face->trimmed().isEmpty()) frame.Face = face->trimmed();
    if (const QString* size = Find(attributes, "size")) {
      bool ok = false;
      const int points = size->trimmed().toInt(&ok);
      // The size is taken as a point size, not as the 1 to 7 scale of HTML. Values outside 1 to
      // 400 are ignored.
      if (ok && points > 0 && points <= 400) frame.PointSize = points;
    }
    if (const QString* color = Find(attributes, "color")) {
      if (const auto parsed = ParseHtmlColor(*color)) frame.Color = *parsed;
    }
    if (const QString* color = Find(attributes, "bgcolor")) {
      if (const auto parsed = ParseHtmlColor(*color)) frame.Background = *parsed;
    }
    fonts_.push_back(std::move(frame));
  }

  void PopFont() {
    if (!fonts_.empty()) fonts_.pop_back();
  }

  // Accepts only a source of the form "idx:3", where the number is the index handed to the image
  // source of the layout settings. Any other source, or a negative index, adds no run.
  void Image(const std::vector<Attribute>& attributes) {
    const QString* src = Find(attributes, "src");
    if (!src || !src->startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) return;
    bool ok = false;
    const int index = QStringView(*src).mid(4).trimmed().toInt(&ok);
    if (ok && index >= 0) AddRun(MiniHtml::RunKind::Image, {}, index);
  }

  void Link(bool closing, const std::vector<Attribute>& attributes) {
    // Anchors don't nest: every A tag first ends the one that is open, also when it has no href.
    anchor_ = -1;
    if (closing) return;
    const QString* href = Find(attributes, "href");
    if (!href) return;
    // The index is taken before the push and so points at the new entry. Two links with the same
    // href get separate entries, hence separate styles.
    anchor_ = static_cast<int>(out_.anchors_.size());
    out_.anchors_.push_back(*href);
  }

  // Combines the top font frame, the three counters and the anchor into style_. It must run after
  // each change to any of them, since AddRun stamps new runs with style_.
  void UpdateStyle() {
    MiniHtml::Style style;
    if (!fonts_.empty()) {
      const FontFrame& frame = fonts_.back();
      style.Face = frame.Face;
      style.PointSize = frame.PointSize;
      style.Color = frame.Color;
      style.Background = frame.Background;
    }
    style.Bold = bold_ > 0;
    style.Italic = italic_ > 0;
    style.Underline = underline_ > 0;
    style.Anchor = anchor_;
    style_ = out_.AddStyle(style);
  }

  void FlushText() {
    if (text_.isEmpty()) return;
    std::vector<MiniHtml::Run>& runs = out_.runs_;
    // Joins text onto the previous run when nothing visible came between. In "a<b></b>b" the empty
    // bold part adds no run and the style index returns to the old one, giving the single run
    // "ab".
    if (!runs.empty() && runs.back().Kind == MiniHtml::RunKind::Text && runs.back().StyleIndex == style_) {
      runs.back().Text += text_;
    } else {
      AddRun(MiniHtml::RunKind::Text, text_, -1);
    }
    text_.clear();
  }

  void AddRun(MiniHtml::RunKind kind, const QString& text, int image) {
    out_.runs_.push_back({kind, text, image, style_});
  }

  QStringView in_;
  qsizetype pos_ = 0;
  MiniHtml out_;
  QString text_;
  int style_ = 0;
  int bold_ = 0;
  int italic_ = 0;
  int underline_ = 0;
  int anchor_ = -1;
  std::vector<FontFrame> fonts_;
};

MiniHtml MiniHtml::Parse(QStringView markup) { return MiniHtmlParser(markup).Parse(); }

// Reads no tags or entities, so "<b>" is shown literally. "a\n\nb" gives text, break, break, text,
// and carriage returns are dropped. All runs use index 0, which is why the default style has to be
// added first.
MiniHtml MiniHtml::FromPlainText(QStringView text) {
  MiniHtml html;
  html.AddStyle(Style{});
  QString line;
  for (const QChar c : text) {
    if (c == u'\r') continue;
    if (c != u'\n') {
      line += c;
      continue;
    }
    if (!line.isEmpty()) html.runs_.push_back({RunKind::Text, line, -1, 0});
    html.runs_.push_back({RunKind::Break, {}, -1, 0});
    line.clear();
  }
  if (!line.isEmpty()) html.runs_.push_back({RunKind::Text, line, -1, 0});
  return html;
}

// Returns the index of an equal style when there is one. FlushText and the line builder's Merge
// rely on this: they compare indices to decide whether two texts look the same.
int MiniHtml::AddStyle(const Style& style) {
  const auto it = std::find(styles_.begin(), styles_.end(), style);
  if (it != styles_.end()) return static_cast<int>(it - styles_.begin());
  styles_.push_back(style);
  return static_cast<int>(styles_.size()) - 1;
}

QString MiniHtml::PlainText() const {
  QString text;
  for (const Run& run : runs_) {
    if (run.Kind == RunKind::Text) text += run.Text;
    if (run.Kind == RunKind::Break) text += u'\n';
  }
  return text;
}

// Places the fragments of a layout in lines: breaks may fall only at blanks, before and after
// images, and at <BR>; blanks where a line wraps are dropped.
class MiniHtmlLineBuilder {
 public:
  explicit MiniHtmlLineBuilder(MiniHtmlLayout& layout) : layout_(layout) {}

  // Layout fragments are appended in reading order. Blanks left at the end are placed too, so they
  // count in the width of the last line. There is one line more than there were line changes, so
  // even empty content has one line, and "a<br>" has two.
  void Build() {
    for (const MiniHtml::Run& run : layout_.html_.Runs()) {
      switch (run.Kind) {
        case MiniHtml::RunKind::Text: Text(run); break;
        case MiniHtml::RunKind::Image: Image(run); break;
        case MiniHtml::RunKind::Break: Break(); break;
      }
    }
    FlushWord();
    PlaceBlanks();
    layout_.lines_.resize(static_cast<size_t>(line_) + 1);
    Merge();
  }

 private:
  using Fragment = MiniHtmlLayout::Fragment;

  // Splits a run into stretches of blanks and non-blanks. A word is closed only by a blank, an
  // image or a break, not by the end of the run, so "un<b>bold</b>" collects two fragments in
  // word_ and can't be split between them.
  void Text(const MiniHtml::Run& run) {
    const QFontMetricsF& metrics = layout_.metrics_[static_cast<size_t>(run.StyleIndex)];
    qsizetype start = 0;
    const QString& text = run.Text;
    while (start < text.size()) {
      const bool blank = text[start] == u' ';
      qsizetype end = start;
      while (end < text.size() && (text[end] == u' ') == blank) ++end;
      Fragment fragment;
      fragment.StyleIndex = run.StyleIndex;
      fragment.Text = text.mid(start, end - start);
      fragment.Width = metrics.horizontalAdvance(fragment.Text);
      if (blank) {
        FlushWord();
        blanks_.push_back(std::move(fragment));
      } else {
        word_.push_back(std::move(fragment));
      }
      start = end;
    }
  }

  void Image(const MiniHtml::Run& run) {
    const QSize size = layout_.settings_.Images ? layout_.settings_.Images->ImageSize(run.Image) : QSize();
    // Without an image source, or with an empty size, the image takes no room and makes no break
    // point: the text on either side stays one word. Later code may therefore use settings_.Images
    // for any fragment that has an image.
    if (size.isEmpty()) return;
    // Flushing before and after makes the image a word of its own, which is what allows a wrap on
    // either side.
    FlushWord();
    Fragment fragment;
    fragment.StyleIndex = run.StyleIndex;
    fragment.Image = run.Image;
    fragment.Width = size.width();
    word_.push_back(std::move(fragment));
    FlushWord();
  }

  void Break() {
    FlushWord();
    PlaceBlanks();
    NewLine();
  }

  // Decides where the waiting word goes. With a limit of 100, x_ at 60, blanks of 5 and a word of
  // 40, the end would be 105, so the word starts a new line at 0 and the blanks vanish. Had the
  // word been 35 wide it would end exactly at 100 and stay.
  void FlushWord() {
    if (word_.empty()) return;
    qreal width = 0;
    for (const Fragment& fragment : word_) width += fragment.Width;
    qreal blanks = 0;
    for (const Fragment& fragment : blanks_) blanks += fragment.Width;
    const int limit = layout_.settings_.Width;
    // The lineHasWord_ test keeps a word that is wider than the limit from wrapping again and
    // again: it stays on its line and sticks out. A limit of zero or less means no wrapping.
    if (layout_.settings_.WordWrap && limit > 0 && lineHasWord_ && x_ + blanks + width > limit) {
      NewLine();
      blanks_.clear();
    } else {
      PlaceBlanks();
    }
    for (Fragment& fragment : word_) Place(std::move(fragment));
    word_.clear();
    lineHasWord_ = true;
  }

  void PlaceBlanks() {
    for (Fragment& fragment : blanks_) Place(std::move(fragment));
    blanks_.clear();
  }

  // X counts from the start of the line, before alignment. The alignment offset is not known until
  // the whole line has been measured.
  void Place(Fragment fragment) {
    fragment.X = x_;
    fragment.Line = line_;
    x_ += fragment.Width;
    layout_.fragments_.push_back(std::move(fragment));
  }

  void NewLine() {
    ++line_;
    x_ = 0;
    lineHasWord_ = false;
  }

  // Neighbouring text fragments of one style on one line are drawn as one.
  void Merge() {
    // Compacts the vector in place: out is the number of fragments kept and never passes i, so
    // nothing unread is overwritten. It relies on fragments being in reading order, so that
    // neighbours in the vector are neighbours on the line.
    std::vector<Fragment>& fragments = layout_.fragments_;
    size_t out = 0;
    for (size_t i = 0; i < fragments.size(); ++i) {
      if (out > 0) {
        Fragment& last = fragments[out - 1];
        const Fragment& next = fragments[i];
        if (last.Image < 0 && next.Image < 0 && last.Line == next.Line && last.StyleIndex == next.StyleIndex) {
          last.Text += next.Text;
          // Measures from the left edge of the first to the right edge of the second: X 10 and
          // width 20, joined with X 30 and width 15, gives 35.
          last.Width = next.X + next.Width - last.X;
          continue;
        }
      }
      if (out != i) fragments[out] = std::move(fragments[i]);
      ++out;
    }
    fragments.resize(out);
  }

  MiniHtmlLayout& layout_;
  std::vector<Fragment> word_;
  std::vector<Fragment> blanks_;
  qreal x_ = 0;
  int line_ = 0;
  bool lineHasWord_ = false;
};

// The loop must finish before the line builder runs, because that looks up metrics_ by style
// index.
MiniHtmlLayout::MiniHtmlLayout(const MiniHtml& html, const MiniHtmlSettings& settings)
    : html_(html), settings_(settings) {
  for (int i = 0; i < html_.StyleCount(); ++i) {
    fonts_.push_back(FontOf(html_.StyleAt(i)));
    metrics_.emplace_back(fonts_.back());
  }
  MiniHtmlLineBuilder(*this).Build();
  MeasureLines();
}

void MiniHtmlLayout::MeasureLines() {
  std::vector<bool> filled(lines_.size(), false);
  for (const Fragment& fragment : fragments_) {
    Line& line = lines_[static_cast<size_t>(fragment.Line)];
    filled[static_cast<size_t>(fragment.Line)] = true;
    line.Width = std::max(line.Width, fragment.X + fragment.Width);
    if (fragment.Image >= 0) {
      // An image stands on the baseline, so its full height counts as ascent and it adds nothing
      // below. Text beside it can still add a descent.
      line.Ascent = std::max<qreal>(line.Ascent, settings_.Images->ImageSize(fragment.Image).height());
      continue;
    }
    const QFontMetricsF& metrics = metrics_[static_cast<size_t>(fragment.StyleIndex)];
    line.Ascent = std::max(line.Ascent, metrics.ascent());
    line.Descent = std::max(line.Descent, metrics.descent());
  }
  // An empty line (two breaks in a row, or no text at all) is as high as a line of the base font.
  const QFontMetricsF base(settings_.Font);
  qreal top = 0;
  qreal widest = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (!filled[i]) {
      line.Ascent = base.ascent();
      line.Descent = base.descent();
    }
    line.Top = top;
    top += line.Ascent + line.Descent;
    widest = std::max(widest, line.Width);
    // The room left over decides the offset: in a width of 200 a line of 150 leaves 50, so it
    // shifts 25 when centred and 50 when right-aligned. A line that fills or exceeds the width, or
    // a layout without a width, is not shifted.
    const qreal room = settings_.Width - line.Width;
    if (settings_.Width <= 0 || room <= 0) continue;
    if (settings_.Alignment & Qt::AlignHCenter) line.Offset = room / 2;
    if (settings_.Alignment & Qt::AlignRight) line.Offset = room;
  }
  // Rounded up so that a fraction of a pixel is not lost. The width is that of the widest line
  // without its alignment offset.
  width_ = static_cast<int>(std::ceil(widest));
  height_ = static_cast<int>(std::ceil(top));
}

// Markup can only add to the base font: a base font that is already bold stays bold for text
// outside B tags.
QFont MiniHtmlLayout::FontOf(const MiniHtml::Style& style) const {
  QFont font = settings_.Font;
  if (!style.Face.isEmpty()) font.setFamily(style.Face);
  if (style.PointSize > 0) font.setPointSize(style.PointSize);
  if (style.Bold) font.setBold(true);
  if (style.Italic) font.setItalic(true);
  if (style.Underline || (style.Anchor >= 0 && settings_.AnchorUnderline)) font.setUnderline(true);
  return font;
}

// In an anchor the anchor colour of the settings wins, even over a FONT colour inside the link.
// When it isn't valid, the link is coloured like other text.
QColor MiniHtmlLayout::ColorOf(const MiniHtml::Style& style) const {
  if (style.Anchor >= 0 && settings_.AnchorColor.isValid()) return settings_.AnchorColor;
  if (style.Color != clNone) return ToQColor(style.Color);
  return settings_.TextColor;
}

// Covers the full height of the line, not just that of the fragment's own font. Backgrounds of
// mixed sizes thus form one even band, and a small link beside a tall image can be hit over the
// whole line height.
QRectF MiniHtmlLayout::FragmentRect(const Fragment& fragment) const {
  const Line& line = lines_[static_cast<size_t>(fragment.Line)];
  return {line.Offset + fragment.X, line.Top, fragment.Width, line.Ascent + line.Descent};
}

void MiniHtmlLayout::Draw(QPainter& painter, QPoint origin) const {
  painter.save();
  for (const Fragment& fragment : fragments_) {
    const MiniHtml::Style& style = html_.StyleAt(fragment.StyleIndex);
    const QRectF rect = FragmentRect(fragment).translated(origin);
    if (style.Background != clNone) painter.fillRect(rect, ToQColor(style.Background));
    const Line& line = lines_[static_cast<size_t>(fragment.Line)];
    if (fragment.Image >= 0) {
      const int height = settings_.Images->ImageSize(fragment.Image).height();
      // The bottom of the image is put on the baseline by rounding the baseline first and then
      // subtracting the whole-pixel height.
      const QPoint topLeft(static_cast<int>(std::lround(rect.left())),
                           static_cast<int>(std::lround(rect.top() + line.Ascent)) - height);
      settings_.Images->DrawImage(painter, topLeft, fragment.Image);
      continue;
    }
    painter.setFont(fonts_[static_cast<size_t>(fragment.StyleIndex)]);
    painter.setPen(ColorOf(style));
    // drawText with a point takes the baseline, so the line's shared ascent is added to its top.
    // This lines up texts of different sizes.
    painter.drawText(QPointF(rect.left(), rect.top() + line.Ascent), fragment.Text);
  }
  painter.restore();
}

// Allows half a pixel for fractional text widths: with a width of 100, a line ending at 100.4 fits
// and one ending at 101 does not.
bool MiniHtmlLayout::Overflows(int width) const {
  for (const Line& line : lines_)
    if (line.Offset + line.Width > width + 0.5) return true;
  return false;
}

void MiniHtmlLayout::DrawElided(QPainter& painter, QPoint origin, int width) const {
  if (!Overflows(width)) {
    Draw(painter, origin);
    return;
  }
  static const QString kEllipsis(QChar(0x2026));
  struct Cut {
    QPointF at;  // the ellipsis' baseline start
    int style;
  };
  std::vector<Cut> cuts;
  // Starts as the whole visible box. Each line that is too long then loses a strip at its right
  // end, while lines that fit stay complete.
  QRegion shown(QRect(origin.x(), origin.y(), width, std::max(1, height_)));
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.Offset + line.Width <= width + 0.5) continue;
    // The style of the last text that starts before the cut.
    int style = 0;
    for (const Fragment& fragment : fragments_)
      if (fragment.Line == static_cast<int>(i) && fragment.Image < 0 && line.Offset + fragment.X < width)
        style = fragment.StyleIndex;
    const qreal ellipsis = metrics_[static_cast<size_t>(style)].horizontalAdvance(kEllipsis);
    // With a width of 100 and an ellipsis of 12 the text is cut at 88. When the width is smaller
    // than the ellipsis, the cut is at 0 and only the ellipsis is drawn.
    const qreal cut = std::max<qreal>(0, width - ellipsis);
    const int top = origin.y() + static_cast<int>(std::floor(line.Top));
    // A QRect made from two points includes its bottom right corner, hence the "bottom - 1" below.
    const int bottom = origin.y() + static_cast<int>(std::ceil(line.Top + line.Ascent + line.Descent));
    shown -= QRegion(QRect(QPoint(origin.x() + static_cast<int>(std::floor(cut)), top),
                           QPoint(origin.x() + width, bottom - 1)));
    cuts.push_back({QPointF(origin.x() + cut, origin.y() + line.Top + line.Ascent), style});
  }
  painter.save();
  // Intersecting keeps any clip the caller had already set on the painter.
  painter.setClipRegion(shown, Qt::IntersectClip);
  Draw(painter, origin);
  painter.restore();
  // The restore above has lifted the clip. That must happen first, since the ellipses lie exactly
  // in the strips it excluded.
  painter.save();
  for (const Cut& cut : cuts) {
    painter.setFont(fonts_[static_cast<size_t>(cut.style)]);
    painter.setPen(ColorOf(html_.StyleAt(cut.style)));
    painter.drawText(cut.at, kEllipsis);
  }
  painter.restore();
}

// The point is relative to the origin of the layout, so a caller that draws elsewhere subtracts
// that origin first. The result indexes the anchors of the MiniHtml, and -1 means no link. Images
// and blanks inside a link count as part of it.
int MiniHtmlLayout::AnchorAt(QPoint point) const {
  for (const Fragment& fragment : fragments_) {
    const MiniHtml::Style& style = html_.StyleAt(fragment.StyleIndex);
    if (style.Anchor >= 0 && FragmentRect(fragment).contains(point)) return style.Anchor;
  }
  return -1;
}
