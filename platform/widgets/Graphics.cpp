/*
 * Implements colours, fonts and pictures on top of Qt. System colours are looked up in the
 * application's palette when they are converted, and a TFont is turned into a QFont when text is
 * measured or drawn. Changes to a font or picture are stored first and announced through OnChange
 * afterwards, so a handler sees the new state. Pictures share their image data when copied, and
 * loading or clearing one gives it new data instead of altering what the others hold.
 */
#include "platform/widgets/Graphics.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/QtBridge.h"

namespace {

// Rounds a × b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1 instead of a division by zero. The product below is formed in double,
  // so it cannot overflow int.
  if (c == 0) return -1;
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

struct PaletteEntry {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Maps the index of a system colour to the nearest Qt palette role. Several indices share a role,
// so distinct system colours can come out equal; an index without a case, such as 25, gets the
// window colour.
PaletteEntry PaletteEntryOf(int index) {
  using P = QPalette;
  switch (index) {
    case 0:
      return {P::Active, P::Button};  // scroll bar
    case 1:
      return {P::Active, P::Window};  // desktop
    case 2:
      return {P::Active, P::Highlight};  // active caption
    case 3:
      return {P::Inactive, P::Mid};  // inactive caption
    case 4:
      return {P::Active, P::Window};  // menu
    case 5:
      return {P::Active, P::Base};  // window
    case 6:
      return {P::Active, P::Shadow};  // window frame
    case 7:
      return {P::Active, P::WindowText};  // menu text
    case 8:
      return {P::Active, P::Text};  // window text
    case 9:
      return {P::Active, P::HighlightedText};  // caption text
    case 10:
      return {P::Active, P::Window};  // active border
    case 11:
      return {P::Inactive, P::Window};  // inactive border
    case 12:
      return {P::Active, P::Dark};  // application work space
    case 13:
      return {P::Active, P::Highlight};  // highlight
    case 14:
      return {P::Active, P::HighlightedText};  // highlight text
    case 15:
      return {P::Active, P::Button};  // button face
    case 16:
      return {P::Active, P::Dark};  // button shadow
    case 17:
      return {P::Disabled, P::Text};  // grey text
    case 18:
      return {P::Active, P::ButtonText};  // button text
    case 19:
      return {P::Inactive, P::WindowText};  // inactive caption text
    case 20:
      return {P::Active, P::Light};  // button highlight
    case 21:
      return {P::Active, P::Shadow};  // 3D dark shadow
    case 22:
      return {P::Active, P::Midlight};  // 3D light
    case 23:
      return {P::Active, P::ToolTipText};  // info text
    case 24:
      return {P::Active, P::ToolTipBase};  // info background
    case 26:
      return {P::Active, P::Link};  // hot light
    case 27:
      return {P::Active, P::Highlight};  // gradient active caption
    case 28:
      return {P::Inactive, P::Midlight};  // gradient inactive caption
    case 29:
      return {P::Active, P::Highlight};  // menu highlight
    case 30:
      return {P::Active, P::Window};  // menu bar
    default:
      return {P::Active, P::Window};
  }
}

TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The largest pixel size whose line height fits in `cellHeight`.
int PixelSizeForCell(QFont font, int cellHeight) {
  // Measuring is repeated for each size tried, so results are kept for the life of the program.
  // The key holds what the search depends on: family, cell height, bold and italic.
  static std::map<std::tuple<QString, int, bool, bool>, int> cache;
  const auto key = std::make_tuple(font.family(), cellHeight, font.bold(), font.italic());
  const auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  int size = cellHeight;
  // Line height usually exceeds the pixel size, so the search starts at the cell height and goes
  // down. If 14 pixels give a line of 17 and 13 give 16, a cell of 16 yields 13. It ends at 1 even
  // when nothing fits.
  while (size > 1) {
    font.setPixelSize(size);
    if (QFontMetrics(font).height() <= cellHeight) break;
    --size;
  }
  cache.emplace(key, size);
  return size;
}

}  // namespace

// Falls back to 96 while there is no application object or no screen, so fonts can be constructed
// before the application is.
int ScreenPixelsPerInch() {
  if (!qGuiApp) return 96;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

// Returns plain colours unchanged; for a system colour the low byte is the palette index. The
// palette is read on each call, so a changed theme shows at the next conversion.
TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color;
  const PaletteEntry entry = PaletteEntryOf(color & 0xFF);
  const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
  return FromQColor(palette.color(entry.group, entry.role));
}

QColor ToQColor(TColor color) {
  // Tested before the conversion, because an RGB value has no way to express transparency.
  if (color == clNone) return QColor(Qt::transparent);
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The sign of Height selects its meaning: -11 asks for characters of 11 pixels, +11 for a whole
// line within 11 pixels, and 0 leaves Qt's default size. Bold and italic must be set before
// PixelSizeForCell, which measures with them.
QFont ToQFont(const TFont& font) {
  QFont qfont(Q(font.Name()));
  qfont.setBold(font.Style() & fsBold);
  qfont.setItalic(font.Style() & fsItalic);
  qfont.setUnderline(font.Style() & fsUnderline);
  qfont.setStrikeOut(font.Style() & fsStrikeOut);
  if (font.Height() < 0) {
    qfont.setPixelSize(-font.Height());
  } else if (font.Height() > 0) {
    qfont.setPixelSize(PixelSizeForCell(qfont, font.Height()));
  }
  return qfont;
}

// The default is 8 points: at 96 pixels per inch 8 × 96 / 72 = 10.67, rounded to 11 and stored as
// -11.
TFont::TFont() : name_("Tahoma"), pixelsPerInch_(ScreenPixelsPerInch()) { height_ = -MulDiv(8, pixelsPerInch_, 72); }

// OnChange is not copied: the handler belongs to the owner of the original font.
TFont::TFont(const TFont& other)
    : name_(other.name_),
      height_(other.height_),
      color_(other.color_),
      style_(other.style_),
      pixelsPerInch_(other.pixelsPerInch_) {}

// An equal font raises no OnChange. Otherwise the fields are all copied before the single
// notification, and this font keeps its own handler. The pixels per inch come along with the
// height, so Size gives the same points as in the source.
TFont& TFont::operator=(const TFont& other) {
  if (this == &other || *this == other) return *this;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  pixelsPerInch_ = other.pixelsPerInch_;
  Changed();
  return *this;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

void TFont::SetName(const UnicodeString& name) {
  // An empty name is ignored, so the font keeps the family it had.
  if (name == name_ || name.IsEmpty()) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// The inverse of SetSize, up to rounding: 10 points at 96 pixels per inch are stored as -13, and
// 13 × 72 / 96 = 9.75 reads back as 10. A positive, cell-based height gives a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// Goes through SetHeight, so OnChange is raised only when the rounded height differs.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

int TextWidth(const TFont& font, const UnicodeString& text) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(Q(text));
}

// The cell height of the font: every line of text takes it, whatever its characters.
int TextHeight(const TFont& font, const UnicodeString&) { return QFontMetrics(ToQFont(font)).height(); }

// The image behind a TPicture, shared by its copies. It is replaced and not modified in place,
// which is what makes the sharing sound.
struct TPicture::Data {
  QImage image;
};

// The reference points into the shared data, so it must not be kept past a change to the picture.
const QImage& PictureAccess::Image(const TPicture& picture) { return picture.data_->image; }

QIcon PictureAccess::Icon(const TPicture& picture) {
  return picture.Empty() ? QIcon() : QIcon(QPixmap::fromImage(picture.data_->image));
}

void PictureAccess::SetImage(TPicture& picture, const QImage& image) {
  // Makes a fresh Data, so pictures copied from this one earlier keep the old image.
  picture.data_ = std::make_shared<TPicture::Data>(TPicture::Data{image});
  if (picture.OnChange) picture.OnChange();
}

// Even an empty picture has a Data object, so Empty, Width and Height can use data_ without a null
// check.
TPicture::TPicture() : data_(std::make_shared<Data>()) {}
TPicture::~TPicture() = default;
TPicture::TPicture(const TPicture& other) : data_(other.data_) {}

// Shares the other picture's data and raises this picture's own OnChange, even when both shared
// the same data already; only self-assignment is silent.
TPicture& TPicture::operator=(const TPicture& other) {
  if (this == &other) return *this;
  data_ = other.data_;
  if (OnChange) OnChange();
  return *this;
}

bool TPicture::Empty() const { return data_->image.isNull(); }
int TPicture::Width() const { return data_->image.width(); }
int TPicture::Height() const { return data_->image.height(); }

void TPicture::LoadFromBytes(std::string_view bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // Applies the orientation stored in the image, so a photo taken sideways arrives upright, with
  // its width and height swapped accordingly.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  // Thrown before SetImage, so a failed load leaves the previous image in place and raises no
  // OnChange.
  if (image.isNull()) throw Exception("The image cannot be read: " + U(reader.errorString()));
  PictureAccess::SetImage(*this, image);
}

void TPicture::LoadFromFile(const UnicodeString& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyNone);
  LoadFromStream(file);
}

void TPicture::LoadFromStream(TStream& stream) {
  // Reads from the current position to the end: with 100 bytes and position 20 it takes 80.
  // Whatever follows the image in the stream is consumed too.
  std::string bytes(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  LoadFromBytes(bytes);
}

void TPicture::Clear() {
  // Clearing an empty picture raises no OnChange.
  if (Empty()) return;
  PictureAccess::SetImage(*this, QImage());
}

TPicture SymbolPicture(int size, TColor fill, TColor ink, const UnicodeString& symbol) {
  if (size < 1) throw Exception("SymbolPicture: size below 1");
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(fill));
  const qreal radius = size / 5.0;
  painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), radius, radius);
  if (!symbol.IsEmpty()) {
    QFont font;
    font.setBold(true);
    // The size depends on the symbol's length and is not measured: at size 20 one character gets
    // 14 pixels, a longer symbol 9. At size 1 the integer division gives 0, which Qt does not
    // accept as a pixel size, hence the minimum of 1.
    font.setPixelSize(std::max(1, symbol.Length() > 1 ? size * 9 / 20 : size * 7 / 10));
    painter.setFont(font);
    painter.setPen(ToQColor(ink));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, Q(symbol));
  }
  painter.end();
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}
