/*
 * Implements panels, splitters, images and bevels, each as a control that holds the settings and a
 * Qt widget that paints it or takes its mouse input. The constructor links the two by giving the
 * widget a pointer back to its control. Setters store a value and ask for a repaint, and those
 * that change the room inside a panel also realign its children. A splitter drag runs from
 * BeginDrag, which measures once, through repeated DragTo calls until the button is released.
 */
#include "platform/widgets/ExtCtrls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/widgets/QtBridge.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Draws `width` nested rings and shrinks `rect` past them, so that the next bevel or the caption
// lands inside: x from 0 to 99 with width 2 leaves 2 to 97. bvSpace shrinks it without drawing,
// and bvNone leaves it alone.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette) {
  if (cut == bvNone) return;
  if (cut == bvSpace) {
    rect.adjust(width, width, -width, -width);
    return;
  }
  const QColor topLeft = cut == bvRaised ? palette.color(QPalette::Light) : palette.color(QPalette::Dark);
  const QColor bottomRight = cut == bvRaised ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
  for (int i = 0; i < width; ++i) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    rect.adjust(1, 1, -1, -1);
  }
}

}  // namespace

// --- TPanel ---

class PanelWidget : public QWidget {
 public:
  TPanel* panel = nullptr;

 protected:
  // Works inwards: border, outer bevel, inner bevel, then the caption in what is left. BorderInset
  // adds up the same parts, so a change to one needs the same change in the other.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (panel->borderStyle_ == bsSingle) {
      painter.setPen(palette().color(QPalette::Shadow));
      painter.drawRect(r);
      r.adjust(1, 1, -1, -1);
    }
    DrawBevel(painter, r, panel->bevelOuter_, panel->bevelWidth_, palette());
    DrawBevel(painter, r, panel->bevelInner_, panel->bevelWidth_, palette());
    if (panel->caption_.IsEmpty()) return;
    const Qt::Alignment horizontal = panel->alignment_ == taLeftJustify    ? Qt::AlignLeft
                                     : panel->alignment_ == taRightJustify ? Qt::AlignRight
                                                                           : Qt::AlignHCenter;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                     Q(StripAccelChars(panel->caption_)));
  }
};

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PanelWidget) {
  static_cast<PanelWidget*>(Handle())->panel = this;
  Handle()->resize(185, 41);
}

// For the settings that BorderInset depends on; caption and alignment move no children and only
// repaint.
void TPanel::Changed() {
  Realign();
  Handle()->update();
}

void TPanel::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  Handle()->update();
}

void TPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Handle()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  Changed();
}

void TPanel::SetBevelInner(TBevelCut bevel) {
  bevelInner_ = bevel;
  Changed();
}

void TPanel::SetBevelWidth(int width) {
  // A negative width could push BorderInset below zero and let aligned children reach outside the
  // panel.
  bevelWidth_ = std::max(1, width);
  Changed();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Changed();
}

// bvSpace counts like a drawn bevel. A single border and two bevels of width 2 give 1 + 2 + 2 = 5,
// so a client area of 185 by 41 leaves 175 by 31 for aligned children.
int TPanel::BorderInset() const {
  int inset = borderStyle_ == bsSingle ? 1 : 0;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  return inset;
}

TBounds TPanel::AlignArea() const {
  const int inset = BorderInset();
  return {inset, inset, std::max(0, ClientWidth() - 2 * inset), std::max(0, ClientHeight() - 2 * inset)};
}

bool TPanel::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TPanel::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TSplitter ---

class SplitterWidget : public QWidget {
 public:
  TSplitter* splitter = nullptr;

 protected:
  // Align may have changed since the last visit, so the cursor is chosen anew on each entry.
  void enterEvent(QEnterEvent*) override { splitter->UpdateCursor(); }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Global coordinates, because the splitter itself moves as its neighbour is resized and local
    // ones would shift with it.
    start_ = event->globalPosition().toPoint();
    splitter->BeginDrag();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // The whole way since the press, to match DragTo, which adds it to the size at the start;
    // steps cut off at a limit therefore do not add up to an error.
    const QPoint moved = event->globalPosition().toPoint() - start_;
    const bool horizontal = splitter->Align() == alLeft || splitter->Align() == alRight;
    CallGuarded([&] { splitter->DragTo(horizontal ? moved.x() : moved.y()); });
  }

  // Without a dragged control DragTo does nothing, so later moves have no effect until the next
  // press.
  void mouseReleaseEvent(QMouseEvent*) override { splitter->dragged_ = nullptr; }

 private:
  QPoint start_;
};

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner, new SplitterWidget) {
  static_cast<SplitterWidget*>(Handle())->splitter = this;
  Handle()->resize(3, 100);
  SetAlign(alLeft);
}

void TSplitter::UpdateCursor() {
  const bool horizontal = Align() == alLeft || Align() == alRight;
  Handle()->setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// The edges must meet exactly: a left-aligned control at 0 with width 120 belongs to a splitter at
// 120. If several match, the last in the parent's order wins. A splitter with any other Align
// finds none, and dragging it does nothing.
TControl* TSplitter::ResizedControl() const {
  if (!Parent()) return nullptr;
  TControl* found = nullptr;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    const bool touches = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                         (Align() == alRight && c->Left() == Left() + Width()) ||
                         (Align() == alTop && c->Top() + c->Height() == Top()) ||
                         (Align() == alBottom && c->Top() == Top() + Height());
    if (touches) found = c;
  }
  return found;
}

void TSplitter::BeginDrag() {
  dragged_ = ResizedControl();
  // A control found also means that Parent() is set, which the lines below rely on.
  if (!dragged_) return;
  const bool horizontal = Align() == alLeft || Align() == alRight;
  startSize_ = horizontal ? dragged_->Width() : dragged_->Height();
  // The room that the unaligned and alClient controls have now.
  const TBounds area = Parent()->AlignArea();
  // Includes the splitter's own size. In an area 500 wide with a left panel of 120, the splitter
  // of 3 and a right panel of 100, 277 stays free.
  int used = 0;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    const TControl* c = Parent()->Controls(i);
    if (!c->Visible()) continue;
    if (horizontal && (c->Align() == alLeft || c->Align() == alRight)) used += c->Width();
    if (!horizontal && (c->Align() == alTop || c->Align() == alBottom)) used += c->Height();
  }
  freeStart_ = (horizontal ? area.Width : area.Height) - used;
}

void TSplitter::DragTo(int delta) {
  if (!dragged_) return;
  const bool grows = Align() == alLeft || Align() == alTop;
  // With a start of 120, 277 free and MinSize 30, the control may grow to 367, which leaves 30 for
  // the rest. The outer max keeps the upper limit from falling below the lower one, as std::clamp
  // requires.
  const int largest = std::max(MinSize, startSize_ + freeStart_ - MinSize);
  // A control right of or below its splitter shrinks as the pointer moves towards it: from 100, a
  // move of 20 gives 80.
  const int size = std::clamp(startSize_ + (grows ? delta : -delta), MinSize, largest);
  const bool horizontal = Align() == alLeft || Align() == alRight;
  // Moves that change nothing, such as those beyond a limit, do not raise OnMoved.
  if (size == (horizontal ? dragged_->Width() : dragged_->Height())) return;
  if (horizontal) {
    dragged_->SetWidth(size);
  } else {
    dragged_->SetHeight(size);
  }
  if (OnMoved) OnMoved(this);
}

// --- TImage ---

class ImageWidget : public QWidget {
 public:
  TImage* image = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& picture = PictureAccess::Image(image->picture_);
    if (picture.isNull()) return;
    const TBounds b = image->PictureBounds();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(b.Left, b.Top, b.Width, b.Height), picture);
  }
};

TImage::TImage(TComponent* owner) : TGraphicControl(owner, new ImageWidget) {
  static_cast<ImageWidget*>(Handle())->image = this;
  Handle()->resize(105, 105);
  // Picture() hands out the picture itself, so this is how the control learns of a new one;
  // replacing the handler would stop its automatic sizing and repainting.
  picture_.OnChange = [this] { Changed(); };
}

void TImage::Changed() {
  // An empty picture leaves the control's size as it is.
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Handle()->update();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  Changed();
}

void TImage::SetProportional(bool proportional) {
  proportional_ = proportional;
  Changed();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  Changed();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ApplyColor();
  Changed();
}

// Has to run when Transparent changes in either direction: it switches the background fill off, or
// lets the base class apply the colour again.
void TImage::ApplyColor() {
  if (transparent_) {
    Handle()->setAutoFillBackground(false);
    return;
  }
  TGraphicControl::ApplyColor();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Changed();
}

TBounds TImage::PictureBounds() const {
  if (picture_.Empty()) return {};
  const int w = picture_.Width();
  const int h = picture_.Height();
  const int cw = Width();
  const int ch = Height();
  int dw = w;
  int dh = h;
  // Proportional alone only shrinks: in a control of 100 by 100, a picture of 50 by 20 stays as it
  // is, while with Stretch it grows to 100 by 40.
  const bool scale = stretch_ || (proportional_ && (w > cw || h > ch));
  if (scale && proportional_) {
    // The smaller ratio makes both sides fit: 400 by 200 in 100 by 100 gives 0.25 and so 100 by
    // 50.
    const double factor = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
    // A very flat or narrow picture keeps at least one pixel: 1000 by 2 at a factor of 0.1 would
    // otherwise have height 0.
    dw = std::max(1, static_cast<int>(w * factor));
    dh = std::max(1, static_cast<int>(h * factor));
  } else if (scale) {
    dw = cw;
    dh = ch;
  }
  if (!center_) return {0, 0, dw, dh};
  // Offsets are negative for a picture larger than the control: 400 wide in 100 starts at -150, so
  // its middle shows.
  return {(cw - dw) / 2, (ch - dh) / 2, dw, dh};
}

// --- TBevel ---

class BevelWidget : public QWidget {
 public:
  TBevel* bevel = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (bevel->shape_ == bsSpacer) return;
    QPainter painter(this);
    const bool lowered = bevel->style_ == bsLowered;
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // A line is a dark and a light one side by side; a frame is a line all round.
    const auto line = [&](QPoint from, QPoint to, QPoint offset) {
      painter.setPen(lowered ? dark : light);
      painter.drawLine(from, to);
      painter.setPen(lowered ? light : dark);
      painter.drawLine(from + offset, to + offset);
    };
    switch (bevel->shape_) {
      case bsBox: {
        // A copy, as DrawBevel shrinks the rectangle it is given.
        QRect box = r;
        DrawBevel(painter, box, lowered ? bvLowered : bvRaised, 1, palette());
        return;
      }
      case bsFrame:
        painter.setPen(lowered ? dark : light);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(lowered ? light : dark);
        // The second frame lies one pixel further right and down, which makes the pair look like a
        // groove or a ridge.
        painter.drawRect(r.adjusted(1, 1, 0, 0));
        return;
      case bsTopLine:
        line(r.topLeft(), r.topRight(), {0, 1});
        return;
      case bsBottomLine:
        // Starts one pixel higher so that the second line falls on the bottom edge of `r`, not
        // below it; the right line does the same sideways.
        line(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1), {0, 1});
        return;
      case bsLeftLine:
        line(r.topLeft(), r.bottomLeft(), {1, 0});
        return;
      case bsRightLine:
        line(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0), {1, 0});
        return;
      // Already handled before the painter was made; listed so that the switch covers every shape.
      case bsSpacer:
        return;
    }
  }
};

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner, new BevelWidget) {
  static_cast<BevelWidget*>(Handle())->bevel = this;
  Handle()->setAttribute(Qt::WA_TransparentForMouseEvents);
  Handle()->resize(50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Handle()->update();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Handle()->update();
}
