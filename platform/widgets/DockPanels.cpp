/*
 * Stacks titled panels in a dock and shares the dock's height among them. A change to a panel's
 * position, height or visibility, a drag of a bar, or a resize of the dock ends in Arrange, which
 * sorts the visible panels, asks ShownHeights for their heights and sets their bounds. The height
 * asked for (wanted_) is kept apart from the height shown, and arranging_ tells the two apart when
 * bounds change. The two Qt widgets paint the panels and turn mouse input into drags.
 */
#include "platform/widgets/DockPanels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/widgets/QtBridge.h"

// Paints the title bar and frame in the strips that AlignArea leaves free; both use
// TitleBarHeight, so aligned children do not cover them.
class DockablePanelWidget : public QWidget {
 public:
  TDockablePanel* panel = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!panel) return;
    QPainter painter(this);
    const int title = panel->TitleBarHeight();
    const QRect bar(0, 0, width(), title);
    painter.fillRect(bar, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, title - 1, width(), title - 1);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font = ToQFont(panel->Font());
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     Q(panel->Caption()));
  }
};

// The bars between the panels: dragging one moves height from one panel to its neighbour.
class DockWidget : public QWidget {
 public:
  TMultiDock* dock = nullptr;

  // Without tracking, Qt reports moves only while a button is held, and the cursor could not
  // change on hovering over a bar.
  DockWidget() { setMouseTracking(true); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    above_ = dock && event->button() == Qt::LeftButton ? dock->GapAt(event->position().toPoint().y()) : -1;
    lastY_ = event->position().toPoint().y();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const int y = event->position().toPoint().y();
    if (above_ < 0) {
      if (dock && dock->GapAt(y) >= 0) setCursor(Qt::SplitVCursor);
      else unsetCursor();
      return;
    }
    // Counted from the previous move, not from the press, because DragGap adds it to the heights
    // shown now.
    const int delta = y - lastY_;
    lastY_ = y;
    CallGuarded([&] { dock->DragGap(above_, delta); });
  }
  void mouseReleaseEvent(QMouseEvent*) override { above_ = -1; }

 private:
  // Index among the visible panels of the one above the dragged bar; -1 while nothing is dragged.
  int above_ = -1;
  int lastY_ = 0;
};

// --- TDockablePanel ---

TDockablePanel::TDockablePanel(TComponent* owner) : TWinControl(owner, new DockablePanelWidget) {
  static_cast<DockablePanelWidget*>(Handle())->panel = this;
  Handle()->resize(150, wanted_);
}

void TDockablePanel::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  TitleChanged();
}

void TDockablePanel::SetDockPos(int position) {
  dockPos_ = position;
  if (TMultiDock* dock = Dock()) dock->Arrange();
}

void TDockablePanel::SetTitleBarMaxSize(int size) {
  titleBarMaxSize_ = std::max(0, size);
  TitleChanged();
}

// With the limit at 21, a text height of 13 gives a bar of 19, and one of 18 gives 21 instead of
// 24.
int TDockablePanel::TitleBarHeight() const { return std::min(titleBarMaxSize_, TextHeight(Font(), "Ag") + 6); }

int TDockablePanel::MinimumHeight() const { return std::max(TitleBarHeight(), Constraints().MinHeight); }

void TDockablePanel::TitleChanged() {
  // The title's height decides where AlignArea starts, so the children are laid out again too.
  Realign();
  Invalidate();
}

TBounds TDockablePanel::AlignArea() const {
  const int title = TitleBarHeight();
  return {1, title, std::max(0, ClientWidth() - 2), std::max(0, ClientHeight() - title - 1)};
}

// Null when the parent is no dock; the panel then just keeps its own bounds.
TMultiDock* TDockablePanel::Dock() const { return dynamic_cast<TMultiDock*>(Parent()); }

// Bounds set while the dock arranges are the dock's choice and must not reach wanted_; otherwise a
// panel squeezed in a low dock would not get its height back when the dock grows.
void TDockablePanel::BoundsSet() {
  TMultiDock* dock = Dock();
  if (dock && dock->arranging_) return;
  wanted_ = Height();
  if (dock) dock->Arrange();
}

void TDockablePanel::VisibleChanged() {
  if (TMultiDock* dock = Dock()) dock->Arrange();
}

bool TDockablePanel::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TDockablePanel::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TMultiDock ---

TMultiDock::TMultiDock(TComponent* owner) : TWinControl(owner, new DockWidget) {
  static_cast<DockWidget*>(Handle())->dock = this;
  Handle()->resize(150, 300);
}

std::vector<TDockablePanel*> TMultiDock::Ordered(bool visibleOnly) const {
  std::vector<TDockablePanel*> panels;
  for (int i = 0; i < ControlCount(); ++i) {
    auto* panel = dynamic_cast<TDockablePanel*>(Controls(i));
    // Hidden panels count for PanelCount and Panels, but not for layout and dragging, so the
    // indexes of the two lists can differ.
    if (panel && panel != detaching_ && (!visibleOnly || panel->Visible())) panels.push_back(panel);
  }
  std::stable_sort(panels.begin(), panels.end(), [](const TDockablePanel* a, const TDockablePanel* b) {
    return a->dockPos_ != b->dockPos_ ? a->dockPos_ < b->dockPos_ : a->order_ < b->order_;
  });
  return panels;
}

int TMultiDock::PanelCount() const { return static_cast<int>(Ordered(false).size()); }

TDockablePanel* TMultiDock::Panels(int index) const {
  const std::vector<TDockablePanel*> panels = Ordered(false);
  if (index < 0 || index >= static_cast<int>(panels.size())) {
    throw ERangeError("Panel index out of range (" + IntToStr(index) + ")");
  }
  return panels[static_cast<size_t>(index)];
}

// A panel's OnResize may change heights again; a few rounds settle it.
void TMultiDock::Arrange() {
  // A call from inside a running pass, such as a handler that sets DockPos, only asks for another
  // round; the outer loop is still using its own list and heights.
  if (arranging_) {
    pending_ = true;
    return;
  }
  arranging_ = true;
  // The limit ends the loop even when handlers ask for a new round each time.
  for (int round = 0; round < 8; ++round) {
    pending_ = false;
    const std::vector<TDockablePanel*> panels = Ordered(true);
    const std::vector<int> heights = ShownHeights(panels);
    int top = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
      panels[i]->SetBounds(0, top, ClientWidth(), heights[i]);
      // Uses the height the panel really has, so the next one does not overlap it if SetBounds
      // ended at another height than asked.
      top += panels[i]->Height() + kGap;
    }
    if (!pending_) break;
  }
  pending_ = false;
  arranging_ = false;
}

// The last panel gets the rest: in a dock 300 high, three panels wanting 75 have 294 of room and
// show 75, 75 and 144. In one 106 high the room is 100 and the wishes total 225, so the first two
// get 75 * 100 / 225 = 33 and the last 34.
std::vector<int> TMultiDock::ShownHeights(const std::vector<TDockablePanel*>& panels) const {
  std::vector<int> heights;
  if (panels.empty()) return heights;
  const size_t last = panels.size() - 1;
  const int room = std::max(0, ClientHeight() - kGap * static_cast<int>(last));
  int above = 0;
  for (size_t i = 0; i < last; ++i) {
    heights.push_back(panels[i]->wanted_);
    above += panels[i]->wanted_;
  }
  const int lastMinimum = panels[last]->MinimumHeight();
  if (room - above < lastMinimum && last > 0) {
    const long long total = above + std::max(panels[last]->wanted_, lastMinimum);
    above = 0;
    for (size_t i = 0; i < last; ++i) {
      const int share = static_cast<int>(static_cast<long long>(panels[i]->wanted_) * room / total);
      heights[i] = std::max(panels[i]->MinimumHeight(), share);
      above += heights[i];
    }
    // What the minimums took beyond their share comes from the panels above, the lowest first.
    for (size_t i = last; i-- > 0 && room - above < lastMinimum;) {
      // Example: room 100, minimums 20, wishes 200, 20 and 20. The shares 83 and 8 become 83 and
      // 20, leaving -3 for the last; the second has nothing to give, so the first gives 23 and the
      // result is 60, 20 and 20.
      const int give = std::min(heights[i] - panels[i]->MinimumHeight(), lastMinimum - (room - above));
      heights[i] -= give;
      above -= give;
    }
  }
  heights.push_back(std::max(0, room - above));
  return heights;
}

int TMultiDock::GapAt(int y) const {
  const std::vector<TDockablePanel*> panels = Ordered(true);
  for (size_t i = 0; i + 1 < panels.size(); ++i) {
    const int bottom = panels[i]->Top() + panels[i]->Height();
    // A panel at 0 with height 75 has its bar at 75 to 77; the last visible panel has none.
    if (y >= bottom && y < bottom + kGap) return static_cast<int>(i);
  }
  return -1;
}

void TMultiDock::DragGap(int above, int delta) {
  const std::vector<TDockablePanel*> panels = Ordered(true);
  if (above < 0 || above + 1 >= static_cast<int>(panels.size()) || delta == 0) return;
  TDockablePanel* upper = panels[static_cast<size_t>(above)];
  TDockablePanel* lower = panels[static_cast<size_t>(above) + 1];
  delta = std::clamp(delta, upper->MinimumHeight() - upper->Height(), lower->Height() - lower->MinimumHeight());
  // Returns before any wanted_ is overwritten, so a drag that moves nothing leaves the heights
  // asked for intact.
  if (delta == 0) return;
  // The panels above the last keep what they show (less than set in a dock too low for them), so
  // that only the two beside the bar change.
  for (size_t i = 0; i + 1 < panels.size(); ++i) panels[i]->wanted_ = panels[i]->Height();
  upper->wanted_ = upper->Height() + delta;
  lower->wanted_ = lower->Height() - delta;
  Arrange();
}

void TMultiDock::AttachChild(TControl* child) {
  TWinControl::AttachChild(child);
  // Numbers only go up, so a panel placed again goes below those with the same DockPos.
  if (auto* panel = dynamic_cast<TDockablePanel*>(child)) panel->order_ = placed_++;
  Arrange();
}

void TMultiDock::DetachChild(TControl* child) {
  TWinControl::DetachChild(child);
  // Makes Ordered skip the leaving panel during this Arrange, whether or not Controls still lists
  // it.
  detaching_ = child;
  Arrange();
  detaching_ = nullptr;
}

void TMultiDock::Resized() {
  Arrange();
  TWinControl::Resized();
}
