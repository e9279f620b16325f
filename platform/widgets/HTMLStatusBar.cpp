/*
 * Draws a row of panels (text, HTML, image or progress) in one Qt widget and tells which text is
 * cut. Panel setters store a value and invalidate the bar; the later paint event goes through
 * Paint, PanelBounds and PaintPanel. Widths are not cached: PanelBounds has them worked out again
 * from the current texts, font and client width on each call. Drawing and CutTextAt share
 * PanelBounds, so a point is matched to the panel drawn there.
 */
#include "platform/widgets/HTMLStatusBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/widgets/GridColumnFit.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/MiniHtml.h"
#include "platform/widgets/QtBridge.h"

namespace {

// Measuring and drawing must agree on this: PanelTextWidth adds 2 + 2 + 1 and PaintPanel takes the
// same 5 off the place, the 1 being the column of the edge line.
constexpr int kPanelMargin = 2;

QRect RectOf(const TBounds& b) { return {b.Left, b.Top, b.Width, b.Height}; }

Qt::Alignment HorizontalOf(TAlignment alignment) {
  if (alignment == taCenter) return Qt::AlignHCenter;
  if (alignment == taRightJustify) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// The gradient spans `whole`, the full band, while just `part` is filled, so a growing bar
// uncovers the colours instead of stretching them. A band the fill hasn't reached has a width of 0
// or less and draws nothing.
void FillLevel(QPainter& painter, const QRect& part, const QRect& whole, TColor from, TColor to) {
  if (part.width() <= 0) return;
  QLinearGradient gradient(whole.left(), 0, whole.right(), 0);
  gradient.setColorAt(0, ToQColor(from));
  gradient.setColorAt(1, ToQColor(to));
  painter.fillRect(part, from == to ? QBrush(ToQColor(from)) : QBrush(gradient));
}

// Splits the filled stretch into three bands. With a width of 200, levels at 70 and 90 percent and
// progress at 80 percent, the bands start 0, 140 and 180 pixels in and the fill ends at 160: the
// first is full, the second gets 20 pixels, the third has width -20 and is skipped.
void PaintProgress(QPainter& painter, const TStatusProgress& p, QRect r) {
  painter.fillRect(r, ToQColor(p.Background));
  if (p.ShowBorder) {
    painter.setPen(ToQColor(p.BorderColor));
    // A one pixel pen draws the right and bottom lines just outside the rectangle given, hence the
    // -1.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  const int range = p.Max - p.Min;
  if (range <= 0 || r.width() <= 0) return;
  const int done = std::clamp(p.Position - p.Min, 0, range);
  // Widened to 64 bits first, since width times progress can exceed an int when the range is
  // large.
  const int filled = static_cast<int>(static_cast<int64_t>(r.width()) * done / range);
  const int level1 = r.left() + r.width() * std::clamp(p.Level1Perc, 0, 100) / 100;
  const int level2 = r.left() + r.width() * std::clamp(p.Level2Perc, 0, 100) / 100;
  const int end = r.left() + filled;
  const auto part = [&](int from, int to) { return QRect(from, r.top(), std::min(to, end) - from, r.height()); };
  FillLevel(painter, part(r.left(), level1), QRect(r.left(), r.top(), level1 - r.left(), r.height()), p.Level0Color,
            p.Level0ColorTo);
  FillLevel(painter, part(level1, level2), QRect(level1, r.top(), level2 - level1, r.height()), p.Level1Color,
            p.Level1ColorTo);
  FillLevel(painter, part(level2, r.right() + 1), QRect(level2, r.top(), r.right() + 1 - level2, r.height()),
            p.Level2Color, p.Level2ColorTo);
}

}  // namespace

class StatusBarWidget : public QWidget {
 public:
  // Set by the bar's constructor and cleared by its destructor; a paint event outside that span
  // finds null and draws nothing.
  THTMLStatusBar* bar = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (bar) bar->Paint(painter);
  }
};

// --- THTMLStatusPanel ---

void THTMLStatusPanel::SetStyle(TStatusPanelStyle style) {
  style_ = style;
  Changed();
}

void THTMLStatusPanel::SetText(const UnicodeString& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void THTMLStatusPanel::SetWidth(int width) {
  width_ = std::max(0, width);
  Changed();
}

void THTMLStatusPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void THTMLStatusPanel::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

void THTMLStatusPanel::SetPosition(int position) {
  // Stored as given; PaintProgress clamps when it draws, so Position, Min and Max can be set in
  // any order.
  progress_.Position = position;
  Changed();
}

void THTMLStatusPanel::SetMax(int max) {
  progress_.Max = max;
  Changed();
}

void THTMLStatusPanel::SetMin(int min) {
  progress_.Min = min;
  Changed();
}

void THTMLStatusPanel::Changed() { bar_->Invalidate(); }

// --- THTMLStatusBar ---

THTMLStatusBar::THTMLStatusBar(TComponent* owner) : TWinControl(owner, new StatusBarWidget) {
  static_cast<StatusBarWidget*>(Handle())->bar = this;
  Handle()->resize(200, 19);
  SetAlign(alBottom);
}

THTMLStatusBar::~THTMLStatusBar() { static_cast<StatusBarWidget*>(Handle())->bar = nullptr; }

THTMLStatusPanel& THTMLStatusBar::Panels(int index) const {
  if (index < 0 || index >= PanelCount()) throw ERangeError("Panel index out of range (" + IntToStr(index) + ")");
  return *panels_[static_cast<size_t>(index)];
}

THTMLStatusPanel& THTMLStatusBar::AddPanel() {
  // Panels live on the heap, so the reference returned stays good while the list grows;
  // ClearPanels ends it.
  panels_.push_back(std::unique_ptr<THTMLStatusPanel>(new THTMLStatusPanel(this)));
  Invalidate();
  return *panels_.back();
}

void THTMLStatusBar::ClearPanels() {
  panels_.clear();
  Invalidate();
}

void THTMLStatusBar::SetImages(TImageList* images) {
  images_ = images;
  Invalidate();
}

MiniHtml THTMLStatusBar::PanelHtml(const THTMLStatusPanel& panel) {
  return panel.style_ == psHTML ? MiniHtml::Parse(Q(panel.text_)) : MiniHtml::FromPlainText(Q(panel.text_));
}

// Images is left for the caller to set: it points at a local of the caller, declared ahead of the
// layout so that it outlives it.
MiniHtmlSettings THTMLStatusBar::PanelSettings(const THTMLStatusPanel& panel, int width) const {
  MiniHtmlSettings settings;
  settings.Font = ToQFont(Font());
  settings.TextColor = ToQColor(Font().Color());
  settings.Width = width;
  settings.Alignment = HorizontalOf(panel.alignment_);
  return settings;
}

int THTMLStatusBar::PanelTextWidth(int index) const {
  const THTMLStatusPanel& panel = Panels(index);
  if ((panel.style_ != psHTML && panel.style_ != psText) || panel.text_.IsEmpty()) return 0;
  const ImageListImages images(images_);
  // The width can't come from PanelBounds: that calls PanelWidths, which calls this method again,
  // without end.
  MiniHtmlSettings settings = PanelSettings(panel, 0);
  settings.Images = &images;
  const MiniHtmlLayout layout(PanelHtml(panel), settings);
  return layout.Size().width() + 2 * kPanelMargin + 1;
}

bool THTMLStatusBar::PanelTextCut(int index) const { return PanelTextWidth(index) > PanelBounds(index).Width; }

QString THTMLStatusBar::PanelPlainText(int index) const { return PanelHtml(Panels(index)).PlainText(); }

UnicodeString THTMLStatusBar::CutTextAt(TPoint point, TRect& area) {
  for (int i = 0; i < PanelCount(); ++i) {
    const TBounds place = PanelBounds(i);
    // Only x decides, and the first panel that holds it ends the search; `area` is set just when a
    // cut text is found.
    if (point.x < place.Left || point.x >= place.Left + place.Width) continue;
    if (!PanelTextCut(i)) return UnicodeString();
    area = {place.Left, place.Top, place.Left + place.Width - 1, place.Top + place.Height - 1};
    return UnicodeString(PanelPlainText(i));
  }
  return UnicodeString();
}

std::vector<int> THTMLStatusBar::PanelWidths() const {
  // The panels before the last share the bar as a grid's columns do (GridColumnFit.h): a panel
  // widens to its text into what the others leave unused, an empty text panel giving all; the last
  // one keeps room for its own text (up to a quarter of the bar: it holds the hints, which may be
  // cut) and takes what remains.
  const int n = PanelCount();
  if (n == 0) return {};
  std::vector<GridColumn> panels;
  for (int i = 0; i < n - 1; ++i) {
    const THTMLStatusPanel& panel = *panels_[static_cast<size_t>(i)];
    const bool text = panel.style_ == psHTML || panel.style_ == psText;
    // Image and progress panels have a need of 0 but aren't blank, so they neither grow nor give.
    // In a room of 180, a text panel of 100 needing 150 beside an empty one of 80 ends at 150 and
    // 30.
    panels.push_back({panel.width_, PanelTextWidth(i), false, text && panel.text_.IsEmpty()});
  }
  // In a bar of 800, a last text needing 300 reserves 200 and leaves 600 to the others.
  const int last = std::min(PanelTextWidth(n - 1), ClientWidth() / 4);
  std::vector<int> widths = FittedColumnWidths(panels, std::max(0, ClientWidth() - last));
  // Keeps one entry per panel; PanelBounds passes over this one and gives the last panel the rest
  // of the bar.
  widths.push_back(panels_.back()->width_);
  return widths;
}

TBounds THTMLStatusBar::PanelBounds(int index) const {
  Panels(index);  // the range check
  const std::vector<int> widths = PanelWidths();
  int left = 0;
  for (int i = 0; i < index; ++i) left += widths[static_cast<size_t>(i)];
  const int width = index == PanelCount() - 1 ? std::max(0, ClientWidth() - left) : widths[static_cast<size_t>(index)];
  return {left, 0, width, ClientHeight()};
}

void THTMLStatusBar::Paint(QPainter& painter) const {
  painter.fillRect(Handle()->rect(), ToQColor(Color()));
  for (int i = 0; i < PanelCount(); ++i) {
    const TBounds place = PanelBounds(i);
    // Left edges never decrease, so the panels after this one lie outside too.
    if (place.Left >= ClientWidth()) break;
    painter.save();
    painter.setClipRect(RectOf(place));
    PaintPanel(painter, *panels_[static_cast<size_t>(i)], place);
    painter.restore();
    painter.setPen(ToQColor(clBtnShadow));
    const int edge = place.Left + place.Width - 1;
    if (i < PanelCount() - 1) painter.drawLine(edge, 1, edge, place.Height - 2);
  }
}

void THTMLStatusBar::PaintPanel(QPainter& painter, const THTMLStatusPanel& panel, const TBounds& place) const {
  const QRect inner = RectOf(place).adjusted(kPanelMargin, kPanelMargin, -kPanelMargin - 1, -kPanelMargin);
  switch (panel.style_) {
    case psProgress:
      PaintProgress(painter, panel.progress_, inner);
      return;
    case psImage: {
      const QImage* image = images_ ? ImageListAccess::Image(*images_, panel.imageIndex_) : nullptr;
      if (!image) return;
      const QRect target = QStyle::alignedRect(Qt::LeftToRight, HorizontalOf(panel.alignment_) | Qt::AlignVCenter,
                                               image->size(), inner);
      painter.drawImage(target.topLeft(), *image);
      return;
    }
    case psText:
    case psHTML: {
      const ImageListImages images(images_);
      MiniHtmlSettings settings = PanelSettings(panel, inner.width());
      settings.Images = &images;
      const MiniHtmlLayout layout(PanelHtml(panel), settings);
      // A text taller than the panel gets a negative offset and runs over equally above and below:
      // 14 - 20 gives -3.
      const int top = inner.top() + (inner.height() - layout.Size().height()) / 2;
      if (layout.Overflows(inner.width()))
        layout.DrawElided(painter, QPoint(inner.left(), top), inner.width());
      else
        layout.Draw(painter, QPoint(inner.left(), top));
      return;
    }
  }
}
