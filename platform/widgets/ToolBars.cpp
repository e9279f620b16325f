/*
 * Arranges buttons on tool bars and tool bars in the rows of a control bar, and keeps the Qt
 * widgets in step with the state held in the controls. Changes of size and visibility travel
 * upward: a button reports to its bar through ButtonsChanged, the bar resizes itself, and its
 * BoundsSet pushes neighbours along and has the control bar refit its height. A drag starts at the
 * grip, follows the pointer through DragTo and settles in DragEnd, where PlaceBar snaps the bar to
 * a row. The fields dragging_ and placedWidth_ tell BoundsSet which of these changes it is seeing.
 */
#include "platform/widgets/ToolBars.h"

#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/QtBridge.h"

namespace {

constexpr int kGripWidth = 9;
constexpr int kSeparatorWidth = 8;
constexpr int kRowStart = 2;  // the first row's Top

// The control decides the down state; a click only reports.
class ToolButtonWidget : public QToolButton {
 protected:
  // Qt calls this on a click to flip a checkable button; left empty, it leaves the checked state
  // to ApplyStyle.
  void nextCheckState() override {}
};

}  // namespace

// The grip of a tool bar in a control bar: it is drawn, and dragging it moves the tool bar.
class ToolBarWidget : public QWidget {
 public:
  TToolBar* bar = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!bar || !bar->InControlBar()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // Short lines every 3 pixels, with a margin above and below: a bar 22 high gets them at 4, 7,
    // 10, 13 and 16.
    for (int y = 4; y < height() - 3; y += 3) painter.drawLine(3, y, kGripWidth - 4, y);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Only a left press within the grip starts a drag; other presses keep their default handling.
    if (!bar || !bar->InControlBar() || event->button() != Qt::LeftButton ||
        event->position().x() >= bar->GripWidth()) {
      QWidget::mousePressEvent(event);
      return;
    }
    // Kept in the widget's own coordinates for the whole drag, so the same spot of the grip stays
    // under the pointer.
    grabbed_ = event->position().toPoint();
    bar->dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!bar || !bar->dragging_) return;
    // The widget moves during the drag, so positions are taken in the parent, which stays put. A
    // pointer at x 120 there, with the grip grabbed at 4, puts the bar's Left at 116.
    const QPoint p = mapToParent(event->position().toPoint());
    CallGuarded([&] { bar->DragTo({p.x(), p.y()}, {grabbed_.x(), grabbed_.y()}); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!bar || !bar->dragging_) {
      QWidget::mouseReleaseEvent(event);
      return;
    }
    // Cleared before DragEnd, because BoundsSet returns early for a bar that is being dragged and
    // the final placement has to count.
    bar->dragging_ = false;
    CallGuarded([&] { bar->DragEnd(); });
  }

 private:
  QPoint grabbed_;
};

// --- TToolButton ---

TToolButton::TToolButton(TComponent* owner)
    : TGraphicControl(owner, new ToolButtonWidget), button_(static_cast<QToolButton*>(Handle())) {
  button_->setAutoRaise(true);
  button_->resize(23, 22);
  QObject::connect(button_, &QToolButton::clicked, button_, [this] { CallGuarded([this] { Click(); }); });
}

TToolButton::~TToolButton() = default;

void TToolButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  button_->setText(Q(caption));
}

void TToolButton::SetImageIndex(int index) {
  imageIndex_ = index;
  ApplyImage();
}

// The picture belongs to the bar's image list, so it is looked up again whenever the index, the
// parent or the list changes. Without a bar, a list or an image found there, the icon is cleared.
void TToolButton::ApplyImage() {
  const TToolBar* bar = ToolBar();
  const QImage* image = bar && bar->Images() ? ImageListAccess::Image(*bar->Images(), imageIndex_) : nullptr;
  button_->setIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
  if (image) button_->setIconSize(image->size());
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  style_ = style;
  ApplyStyle();
}

// Derives the widget's whole look from style_, down_ and dropdownMenu_; the setters of all three
// end here, so their order does not matter.
void TToolButton::ApplyStyle() {
  const bool line = style_ == tbsSeparator || style_ == tbsDivider;
  button_->setEnabled(!line && Enabled());
  // Qt ignores setChecked on a button that is not checkable, so a plain button is made checkable
  // while it is down, and this must come before setChecked.
  button_->setCheckable(style_ == tbsCheck || down_);
  button_->setChecked(down_);
  QMenu* menu = style_ == tbsDropDown && dropdownMenu_ ? MenuAccess::Menu(*dropdownMenu_) : nullptr;
  button_->setMenu(menu);
  button_->setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
  if (line && Width() != kSeparatorWidth) SetWidth(kSeparatorWidth);
}

void TToolButton::SetDown(bool down) {
  down_ = down;
  ApplyStyle();
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
  dropdownMenu_ = menu;
  ApplyStyle();
}

// The action overrides what was set on the button: a Down or ImageIndex set by hand lasts until
// the action next changes.
void TToolButton::ActionChanged(const TAction& action) {
  TGraphicControl::ActionChanged(action);
  SetDown(action.Checked());
  SetImageIndex(action.ImageIndex());
}

void TToolButton::Click() {
  if (!Enabled() || style_ == tbsSeparator || style_ == tbsDivider) return;
  // Toggled before the base call, so whatever that call runs already reads the new Down.
  if (style_ == tbsCheck) SetDown(!down_);
  TGraphicControl::Click();
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* parent) {
  TGraphicControl::SetParent(parent);
  ApplyImage();
}

void TToolButton::VisibleChanged() {
  if (TToolBar* bar = ToolBar()) bar->ButtonsChanged();
}

void TToolButton::BoundsSet() {
  if (TToolBar* bar = ToolBar()) bar->ButtonsChanged();
}

bool TToolButton::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TGraphicControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TToolButton::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TGraphicControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TToolBar ---

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, new ToolBarWidget) {
  static_cast<ToolBarWidget*>(Handle())->bar = this;
  Handle()->resize(150, buttonHeight_);
}

void TToolBar::SetImages(TImageList* images) {
  images_ = images;
  for (int i = 0; i < ButtonCount(); ++i) Buttons(i)->ApplyImage();
}

void TToolBar::SetButtonHeight(int height) {
  buttonHeight_ = std::max(1, height);
  SetHeight(buttonHeight_);
}

void TToolBar::SetShowCaptions(bool show) {
  showCaptions_ = show;
  ApplyButtonLook();
}

void TToolBar::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  ButtonsChanged();
}

int TToolBar::ButtonCount() const {
  int count = 0;
  for (int i = 0; i < ControlCount(); ++i) count += dynamic_cast<TToolButton*>(Controls(i)) ? 1 : 0;
  return count;
}

// The index counts tool buttons only, skipping other controls: with a button, an edit box and a
// button on the bar, Buttons(1) is the third control. A negative index matches nothing and throws
// as well.
TToolButton* TToolBar::Buttons(int index) const {
  for (int i = 0, found = 0; i < ControlCount(); ++i) {
    auto* button = dynamic_cast<TToolButton*>(Controls(i));
    if (button && found++ == index) return button;
  }
  throw ERangeError("Button index out of range (" + IntToStr(index) + ")");
}

bool TToolBar::InControlBar() const { return dynamic_cast<TControlBar*>(Parent()) != nullptr; }

int TToolBar::GripWidth() const { return InControlBar() ? kGripWidth : 0; }

TBounds TToolBar::AlignArea() const {
  const int grip = GripWidth();
  // A bar narrower than its grip gets an area of width 0, not a negative one.
  return {grip, 0, std::max(0, ClientWidth() - grip), ClientHeight()};
}

void TToolBar::AttachChild(TControl* child) {
  TWinControl::AttachChild(child);
  auto* button = dynamic_cast<TToolButton*>(child);
  if (!button) return;
  // 23 is the width from the button's constructor and is taken to mean that no other was chosen;
  // such a button gets ButtonWidth, and one with another width keeps it.
  if (button->Width() == 23 && button->style_ != tbsSeparator) button->SetWidth(buttonWidth_);
  button->SetAlign(alLeft);
  ApplyButtonLook();
  ButtonsChanged();
}

void TToolBar::DetachChild(TControl* child) {
  TWinControl::DetachChild(child);
  ButtonsChanged();
}

void TToolBar::ApplyButtonLook() {
  for (int i = 0; i < ButtonCount(); ++i) {
    Buttons(i)->button_->setToolButtonStyle(showCaptions_ ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  }
}

// A bar aligned to its parent's top or bottom takes its width from the parent; only its height
// follows the buttons.
void TToolBar::ButtonsChanged() {
  if (!autoSize_) return;
  // Every visible child counts, not just buttons. In a control bar, three buttons of 23 and a
  // separator of 8 give 9 + 69 + 8 = 86.
  int width = GripWidth();
  for (int i = 0; i < ControlCount(); ++i) {
    if (Controls(i)->Visible()) width += Controls(i)->Width();
  }
  if (Align() == alTop || Align() == alBottom) width = Width();
  // Sets bounds only on a real difference, so that a button's BoundsSet calling back here during a
  // resize finds nothing left to do.
  if (width != Width() || Height() != buttonHeight_) SetBounds(Left(), Top(), width, buttonHeight_);
}

namespace {

// Moves the bars that `bar` now covers on its row of `controlBar` (it grew over them) to its
// end, or to the next row where they would stick out of the window there.
void MakeRoomFor(TControlBar& controlBar, const TToolBar& bar) {
  if (!bar.Visible()) return;
  const int top = controlBar.RowTop(bar.Top());
  // Only a bar whose left edge lies under this one is covered: with this bar spanning 0 to 120, a
  // neighbour at 100 is, one at 120 is not.
  const auto covered = [&](const TToolBar& other) {
    return &other != &bar && other.Visible() && controlBar.RowTop(other.Top()) == top && other.Left() >= bar.Left() &&
           other.Left() < bar.Left() + bar.Width();
  };
  std::vector<TToolBar*> row;
  for (int i = 0; i < controlBar.ControlCount(); ++i)
    if (auto* other = dynamic_cast<TToolBar*>(controlBar.Controls(i)); other && covered(*other)) row.push_back(other);
  std::sort(row.begin(), row.end(), [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
  const int end = bar.Left() + bar.Width();
  // For example, a bar at 0 grows from 90 to 120, with neighbours at 90 (50 wide) and 140 (40
  // wide). The first moves to 120 and then covers the second, which goes on to 170.
  for (TToolBar* other : row) {
    if (!covered(*other)) continue;  // moved on already by a bar moved before it
    // A client width of 0 sets no limit. With a width of 200, a bar of 40 that would start at 170
    // ends at 210 and goes to the next row.
    if (controlBar.ClientWidth() > 0 && end + other->Width() > controlBar.ClientWidth()) {
      controlBar.PlaceBar(other, 0, top + controlBar.RowSize());
    } else {
      other->SetBounds(end, other->Top(), other->Width(), other->Height());
      // Each bar moved makes room for itself in turn, so the row shifts along as far as needed.
      MakeRoomFor(controlBar, *other);
    }
  }
}

}  // namespace

void TToolBar::BoundsSet() {
  auto* controlBar = dynamic_cast<TControlBar*>(Parent());
  if (!controlBar || dragging_) return;
  // Only a placed bar that grows pushes others along: bars being made, or put back at their
  // stored places, do not.
  if (placedWidth_ > 0) {
    const bool grew = Width() > placedWidth_;
    // Follows shrinking too, so a bar that goes from 120 to 90 and back to 120 counts as grown
    // again.
    placedWidth_ = Width();
    if (grew) MakeRoomFor(*controlBar, *this);
  }
  controlBar->AdjustHeight();
}

void TToolBar::VisibleChanged() {
  if (auto* controlBar = dynamic_cast<TControlBar*>(Parent())) controlBar->AdjustHeight();
}

void TToolBar::DragTo(TPoint parentPoint, TPoint grabbed) {
  // Held at 0 or more, but free of the rows until the drag ends.
  SetBounds(std::max(0, parentPoint.x - grabbed.x), std::max(0, parentPoint.y - grabbed.y), Width(), Height());
}

void TToolBar::DragEnd() {
  if (auto* controlBar = dynamic_cast<TControlBar*>(Parent())) controlBar->PlaceBar(this, Left(), Top());
}

bool TToolBar::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TToolBar::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TControlBar ---

TControlBar::TControlBar(TComponent* owner) : TWinControl(owner, new QWidget) { Handle()->resize(300, 30); }

void TControlBar::SetRowSize(int size) {
  // At least 1, since RowTop divides by it. Bars already placed keep their tops.
  rowSize_ = std::max(1, size);
  AdjustHeight();
}

void TControlBar::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustHeight();
}

int TControlBar::RowTop(int top) const {
  // Half a row is added to round to the nearest. With rows of 26, a top of 14 gives 25 / 26 = 0
  // and so 2, while 15 gives 26 / 26 = 1 and so 28. Tops above the first row count as the first.
  const int row = std::max(0, (top - kRowStart + rowSize_ / 2) / rowSize_);
  return kRowStart + row * rowSize_;
}

void TControlBar::PlaceBar(TToolBar* bar, int left, int top) {
  top = RowTop(top);
  left = std::max(0, left);
  std::vector<const TControl*> row;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* other = Controls(i);
    if (other != bar && other->Visible() && RowTop(other->Top()) == top) row.push_back(other);
  }
  std::sort(row.begin(), row.end(), [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
  // Going from left to right, one pass finds the first gap wide enough. With bars at 0 to 100 and
  // 120 to 200, a bar of 40 dropped at 50 moves to 100, still overlaps the second and ends at 200.
  for (const TControl* other : row) {
    const bool overlaps = left < other->Left() + other->Width() && other->Left() < left + bar->Width();
    if (overlaps) left = other->Left() + other->Width();
  }
  // A bar that would stick out of a narrower window goes to the start of the next row.
  if (left > 0 && ClientWidth() > 0 && left + bar->Width() > ClientWidth()) {
    // This comes to an end: on a row without other bars left stays 0, so even a bar wider than the
    // control bar is placed there.
    PlaceBar(bar, 0, top + rowSize_);
    return;
  }
  bar->SetBounds(left, top, bar->Width(), bar->Height());
  // Set after SetBounds, so a bar's first placement does not itself push others aside.
  bar->placedWidth_ = bar->Width();
  AdjustHeight();
}

void TControlBar::Resized() {
  TWinControl::Resized();
  // Gathered first, because PlaceBar changes the positions tested here. Bars at Left 0 stay, as
  // another row would give them no more room, and widening the window does not bring moved bars
  // back.
  std::vector<TToolBar*> outside;
  for (int i = 0; i < ControlCount(); ++i) {
    auto* bar = dynamic_cast<TToolBar*>(Controls(i));
    if (bar && bar->Visible() && bar->Left() > 0 && bar->Left() + bar->Width() > ClientWidth()) outside.push_back(bar);
  }
  std::sort(outside.begin(), outside.end(), [](const TControl* a, const TControl* b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  for (TToolBar* bar : outside) PlaceBar(bar, bar->Left(), bar->Top());
}

void TControlBar::AdjustHeight() {
  if (!autoSize_) return;
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    // Leaves the same margin below as above the first row: a bar 22 high at Top 28 gives 52. With
    // nothing visible the height becomes 0.
    if (c->Visible()) bottom = std::max(bottom, c->Top() + c->Height() + kRowStart);
  }
  if (bottom == Height()) return;
  // Filling its parent, the bar takes its rows' height through the parent.
  if (Align() == alClient && Parent()) {
    // Adds what the parent needs around its client area: with a Height of 60 and a ClientHeight of
    // 56, a bottom of 52 makes the parent 56 high.
    Parent()->SetHeight(bottom + Parent()->Height() - Parent()->ClientHeight());
    return;
  }
  SetHeight(bottom);
}

void TControlBar::AttachChild(TControl* child) {
  TWinControl::AttachChild(child);
  AdjustHeight();
}
