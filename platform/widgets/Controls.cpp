/*
 * Ties each control to a Qt widget and keeps the two in step. The constructor registers the pair,
 * so that Qt objects can be traced back to controls, and the destructor undoes the control's links
 * before it deletes the widget. A size set through SetBounds or by the parent reaches SyncSize,
 * which calls Resized when it differs; a container then runs Realign, which places its aligned
 * children and so carries the change down. Fonts travel down the same tree through ApplyFont and
 * ParentFontChanged, stopping at controls that have turned ParentFont off.
 */
#include "platform/widgets/Controls.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/QtBridge.h"

namespace {

std::unordered_map<const QObject*, TControl*>& Registry() {
  static auto* registry = new std::unordered_map<const QObject*, TControl*>;
  return *registry;
}

// Holds addresses for comparison only, so IsLiveControl can be asked about a pointer whose control
// may already be freed. Like the registry it is never destroyed, so controls freed during program
// exit can still unregister.
std::unordered_set<const TControl*>& LiveControls() {
  static auto* live = new std::unordered_set<const TControl*>;
  return *live;
}

// Text colours follow the font only while the control is enabled: the palette's disabled group
// keeps the greyed look.
void SetActiveColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
}

int Clamp(int value, int minimum, int maximum) {
  // A maximum of 0 is no limit, and the minimum is applied last, so it wins over a smaller
  // maximum: 100 with minimum 80 and maximum 60 becomes 60, then 80. The result is never negative.
  if (maximum > 0) value = std::min(value, maximum);
  return std::max({value, minimum, 0});
}

}  // namespace

void RegisterControl(QWidget* widget, TControl* control) {
  Registry()[widget] = control;
  LiveControls().insert(control);
}

void UnregisterControl(QWidget* widget) {
  const auto it = Registry().find(widget);
  if (it == Registry().end()) return;
  LiveControls().erase(it->second);
  Registry().erase(it);
}

TControl* ControlOfWidget(const QObject* widget) {
  const auto it = Registry().find(widget);
  return it == Registry().end() ? nullptr : it->second;
}

TControl* ControlFor(QObject* object) {
  QWidget* widget = qobject_cast<QWidget*>(object);
  // Climbs from a control's inner widgets to the nearest registered one. The window itself is
  // still looked up, but the climb ends there, so a popup window does not answer with the control
  // it was opened from.
  while (widget) {
    if (TControl* control = ControlOfWidget(widget)) return control;
    if (widget->isWindow()) return nullptr;
    widget = widget->parentWidget();
  }
  return nullptr;
}

TWinControl* WindowedControlFor(QObject* object) {
  for (TControl* c = ControlFor(object); c; c = c->Parent()) {
    if (auto* win = dynamic_cast<TWinControl*>(c)) return win;
  }
  return nullptr;
}

bool IsLiveControl(const TControl* control) { return LiveControls().count(control) != 0; }

UnicodeString GetShortHint(const UnicodeString& hint) {
  // Positions count from 1, and 0 means there is no bar. In "Save|Save the file" the bar is at 5,
  // so the short part is characters 1 to 4 and the long part the 13 from position 6.
  const int bar = hint.Pos("|");
  return bar == 0 ? hint : hint.SubString(1, bar - 1);
}

UnicodeString GetLongHint(const UnicodeString& hint) {
  const int bar = hint.Pos("|");
  return bar == 0 ? hint : hint.SubString(bar + 1, hint.Length() - bar);
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
  RegisterControl(widget_, this);
  widget_->setMouseTracking(true);
  font_.OnChange = [this] {
    // A font change made by code cuts the tie to the parent's font; one that arrives through
    // ParentFontChanged has inheritingFont_ set and keeps it.
    if (!inheritingFont_) parentFont_ = false;
    ApplyFont();
  };
  TControl::ApplyFont();
}

TControl::~TControl() {
  SetPopupMenu(nullptr);
  link_.Set(nullptr);
  // The form must be told before RemoveChild, because ParentForm finds it through parent_ and the
  // parents above it.
  if (TForm* form = ParentForm(); form && form != this) form->ControlRemoved(this);
  if (parent_) parent_->RemoveChild(this);
  // Unregistered before the widget is deleted, so that a lookup during the deletion cannot return
  // this half-destroyed control.
  UnregisterControl(widget_);
  widget_->blockSignals(true);  // the derived control's handlers are gone
  delete widget_;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Runs before anything is changed, so a refused parent leaves the control where it was. The walk
  // starts at the new parent itself, which also catches a control placed directly in itself.
  for (const TControl* p = parent; p; p = p->parent_) {
    if (p == this) throw Exception("A control cannot be placed inside itself");
  }
  if (TForm* oldForm = ParentForm(); oldForm && oldForm != this) oldForm->ControlRemoved(this);
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->AddChild(this);
  if (parent_ && parentFont_) ParentFontChanged(parent_->font_);
  // Qt hides a widget when its parent changes, so the control's own flag has to be applied again
  // after the move.
  ApplyVisibility();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) std::erase(popupMenu_->users_, this);
  popupMenu_ = menu;
  if (!menu) return;
  menu->users_.push_back(this);
  MenuAccess::EnsureContextMenus();
}

TForm* TControl::ParentForm() const {
  TForm* form = nullptr;
  // The walk goes on after a match, so the outermost form wins: a control on a form that is itself
  // placed in another form answers the outer one.
  for (const TControl* c = this; c; c = c->parent_) {
    if (auto* f = dynamic_cast<const TForm*>(c)) form = const_cast<TForm*>(f);
  }
  return form;
}

namespace {

// Left and Top of a window are its frame's. A hidden window with a native window that the desktop
// has not framed yet would take the place for its client's (its title bar then above the place):
// the native window is told the place is its frame's. (A shown one is placed again once its frame
// is known, see TForm::FrameArrived.)
void MoveWindowFrame(QWidget& window, int left, int top) {
  QWindow* native = window.windowHandle();
  if (native && !window.isVisible() && window.frameGeometry() == window.geometry()) {
    // The widget is told too: showing puts the widget's own place on the native window, and a
    // place the widget still held from before would win.
    window.move(left, top);
    native->setFramePosition(QPoint(left, top));
  } else {
    window.move(left, top);
  }
}

}  // namespace

int TControl::Left() const { return widget_->x(); }
// The parent's client area may begin below its widget's top. With an offset of 20, a widget at y
// 50 has Top 30, and SetBounds adds the 20 back.
int TControl::Top() const { return widget_->y() - (parent_ && !widget_->isWindow() ? parent_->ClientTopOffset() : 0); }
int TControl::Width() const { return widget_->isWindow() ? widget_->frameGeometry().width() : widget_->width(); }
int TControl::Height() const { return widget_->isWindow() ? widget_->frameGeometry().height() : widget_->height(); }

int TControl::ClientWidth() const { return widget_->contentsRect().width(); }
int TControl::ClientHeight() const { return widget_->contentsRect().height(); }

// The difference between outer and inner width is kept: at Width 204 and ClientWidth 200, asking
// for 300 sets a width of 304. For a window the difference includes the frame.
void TControl::SetClientWidth(int width) { SetWidth(width + Width() - ClientWidth()); }
void TControl::SetClientHeight(int height) { SetHeight(height + Height() - ClientHeight()); }

void TControl::SetBounds(int left, int top, int width, int height) {
  width = Clamp(width, constraints_.MinWidth, constraints_.MaxWidth);
  height = Clamp(height, constraints_.MinHeight, constraints_.MaxHeight);
  if (widget_->isWindow()) {
    // A window's size includes its frame, but Qt's resize() takes the size without it: with a
    // frame 8 wide in all, a width of 400 resizes the widget to 392. The limits are lifted first
    // because resize() would hold the size inside the old ones.
    const int frameWidth = Width() - widget_->width();
    const int frameHeight = Height() - widget_->height();
    widget_->setMinimumSize(0, 0);  // BoundsSet() puts a window's limits back
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(std::max(0, width - frameWidth), std::max(0, height - frameHeight));
    MoveWindowFrame(*widget_, left, top);
  } else {
    widget_->setGeometry(left, top + (parent_ ? parent_->ClientTopOffset() : 0), width, height);
  }
  SyncSize();
  BoundsSet();
  RequestParentRealign();
}

void TControl::SetBoundsByParent(const TBounds& bounds) {
  // The rectangle goes to the widget as it is, without constraints or ClientTopOffset. BoundsSet
  // and a new request to the parent are left out too, as the parent is in the middle of its
  // Realign.
  widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  SyncSize();
}

void TControl::SyncSize() {
  const int w = widget_->width();
  const int h = widget_->height();
  if (w == lastWidth_ && h == lastHeight_) return;
  // Stored before Resized runs, so a handler that sets the same size again ends at the test above
  // instead of recursing. The starting values of -1 make the first call report a change.
  lastWidth_ = w;
  lastHeight_ = h;
  Resized();
}

void TControl::Resized() {
  if (OnResize) OnResize(this);
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
  constraints_ = constraints;
  SetBounds(Left(), Top(), Width(), Height());
}

TPoint TControl::ClientToScreen(TPoint point) const {
  const QPoint p = widget_->mapToGlobal(QPoint(point.x, point.y));
  return {p.x(), p.y()};
}

TPoint TControl::ScreenToClient(TPoint point) const {
  const QPoint p = widget_->mapFromGlobal(QPoint(point.x, point.y));
  return {p.x(), p.y()};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  const bool wasAligned = align_ != alNone;
  align_ = align;
  if (wasAligned || align_ != alNone) RequestParentRealign();
}

void TControl::RequestParentRealign() {
  if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  ApplyVisibility();
  VisibleChanged();
  RequestParentRealign();
}

void TControl::ApplyVisibility() {
  if (widget_->isWindow() && dynamic_cast<TForm*>(this)) return;  // forms show themselves
  // A Qt widget shown without a parent would open as a window of its own, so a control without a
  // parent stays hidden whatever its flag says.
  widget_->setVisible(visible_ && parent_ != nullptr);
}

bool TControl::Showing() const { return widget_->isVisible(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

bool TControl::ShowHint() const {
  // The question climbs until a control has ParentShowHint off or has no parent; that control's
  // own setting answers.
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::SetShowHint(bool showHint) {
  showHint_ = showHint;
  parentShowHint_ = false;
}

void TControl::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  if (parentFont_ && parent_) ParentFontChanged(parent_->font_);
}

void TControl::ParentFontChanged(const TFont& font) {
  if (!parentFont_) return;
  // Tells the OnChange handler that the change is inherited, so parentFont_ stays on. For a
  // container the ApplyFont that follows hands the font on to its children.
  inheritingFont_ = true;
  font_ = font;
  inheritingFont_ = false;
}

void TControl::ApplyFont() {
  widget_->setFont(ToQFont(font_));
  QPalette palette = widget_->palette();
  const QColor color = ToQColor(font_.Color());
  SetActiveColor(palette, QPalette::WindowText, color);
  SetActiveColor(palette, QPalette::Text, color);
  SetActiveColor(palette, QPalette::ButtonText, color);
  widget_->setPalette(palette);
}

void TControl::SetColor(TColor color) {
  colorSet_ = true;
  color_ = color;
  ApplyColor();
}

TColor TControl::Color() const { return colorSet_ ? color_ : DefaultColor(); }

void TControl::ApplyColor() {
  // Until SetColor is called the widget keeps its own palette, and Color() answers the default of
  // the kind. With clNone the background is not filled, so the parent shows through; a later
  // colour turns the filling on again.
  if (!colorSet_) return;
  if (color_ == clNone) {
    widget_->setAutoFillBackground(false);
    return;
  }
  QPalette palette = widget_->palette();
  const QColor color = ToQColor(color_);
  palette.setColor(widget_->backgroundRole(), color);
  if (DefaultColor() == clWindow) palette.setColor(QPalette::Base, color);  // the field of an input control
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (cursor == crDefault) {
    widget_->unsetCursor();
  } else {
    widget_->setCursor(CursorOf(cursor));
  }
}

void TControl::BringToFront() {
  widget_->raise();
  if (!parent_) return;
  // The child list doubles as the stacking order, last on top, and Realign passes the children to
  // AlignBounds in that order, hence the new request. The Tab order is a separate list and does
  // not change.
  auto& list = parent_->controls_;
  std::erase(list, this);
  list.push_back(this);
  RequestParentRealign();
}

void TControl::SendToBack() {
  widget_->lower();
  if (!parent_) return;
  auto& list = parent_->controls_;
  std::erase(list, this);
  list.insert(list.begin(), this);
  RequestParentRealign();
}

void TControl::Repaint() { widget_->repaint(); }
void TControl::Invalidate() { widget_->update(); }

void TControl::Click() {
  if (OnClick) {
    OnClick(this);
  } else if (TAction* action = Action()) {
    action->Execute();
  }
}

void TControl::ActionChanged(const TAction& action) {
  // The result is ignored on purpose of use: a kind without a Caption answers false and takes over
  // just the other three.
  SetTextProperty("Caption", action.Caption());
  SetHint(action.Hint());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
}

void TControl::NameChanged() { widget_->setObjectName(Q(Name())); }

UnicodeString HintOf(const TControl* control) {
  // The nearest hint that is not empty wins, whole. A control with the hint "|Status text"
  // therefore ends the search, and ToolTipAt gets an empty short part rather than the parent's
  // hint.
  for (const TControl* c = control; c; c = c->Parent()) {
    if (!c->Hint().IsEmpty()) return c->Hint();
  }
  return UnicodeString();
}

UnicodeString TControl::ToolTipAt(TPoint, TRect& area) {
  area = {0, 0, Width() - 1, Height() - 1};
  return GetShortHint(HintOf(this));
}

bool TControl::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Hint")) return false;
  value = hint_;
  return true;
}

bool TControl::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Hint")) return false;
  SetHint(value);
  return true;
}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

// Children are freed while the lists still exist, because each one's destructor calls RemoveChild
// here; that also empties controls_ and ends the loop. They leave their owner's list as they go,
// so an owner that is someone else does not free them again.
TWinControl::~TWinControl() {
  aligning_ = true;  // nothing is placed any more
  while (!controls_.empty()) controls_.back()->Free();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw ERangeError("Control index out of range (" + IntToStr(index) + ")");
  }
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Starts at the control's parent, so a control does not contain itself; null gives false.
  for (const TControl* c = control ? control->Parent() : nullptr; c; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

void TWinControl::AddChild(TControl* child) {
  // The child is listed before its widget is attached and before the realign, which reads
  // controls_ and would otherwise pass it by.
  controls_.push_back(child);
  if (auto* win = dynamic_cast<TWinControl*>(child)) tabList_.push_back(win);
  AttachChild(child);
  child->RequestParentRealign();
}

void TWinControl::RemoveChild(TControl* child) {
  DetachChild(child);
  std::erase(controls_, child);
  std::erase(tabList_, child);
  if (child->Align() != alNone) Realign();
}

void TWinControl::AttachChild(TControl* child) {
  // Qt moves a widget to (0, 0) when it gets a new parent, so the place is read first and put back
  // afterwards.
  const QRect geometry = child->widget_->geometry();
  child->widget_->setParent(Handle());
  child->widget_->setGeometry(geometry);
}

void TWinControl::DetachChild(TControl* child) {
  // Without this, deleting the container's widget would delete the child's widget too, which the
  // child control owns. A widget that sits elsewhere is left alone.
  if (child->widget_->parentWidget() == Handle()) child->widget_->setParent(nullptr);
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  std::erase(list, this);
  // The limit is taken after the control itself is out of the list: among three children, order 10
  // becomes 2, the last place.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  if (dynamic_cast<TForm*>(this)) return;
  // Without a tab stop the control is passed over by Tab but still takes the focus on a click.
  Handle()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
  const TForm* form = ParentForm();
  if (!form) return false;
  // Tests the controls' own flags and stops before the form, so a control can qualify while its
  // form is still hidden. A form asked about itself answers true.
  for (const TControl* c = this; c && c != form; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// The focus may be on an inner widget, such as the text field of a combo box; ControlFor leads it
// back to the control.
bool TWinControl::Focused() const { return ControlFor(QApplication::focusWidget()) == this; }

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (!form || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  form->FocusControl(this);
}

void TWinControl::EnableAlign() {
  // A surplus call is ignored, so the count never drops below zero. The last matching call
  // realigns once, and only if a request came in meanwhile.
  if (alignDisabled_ == 0) return;
  if (--alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
  // Requests made while alignment is off or under way are only noted; EnableAlign or the next
  // round below picks them up.
  if (alignDisabled_ > 0 || aligning_) {
    alignPending_ = true;
    return;
  }
  aligning_ = true;
  // A child's resize handler may change the alignment again; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    alignPending_ = false;
    std::vector<AlignItem> items;
    items.reserve(controls_.size());
    for (const TControl* c : controls_) items.push_back({c->Align(), c->Visible(), c->Bounds()});
    const std::vector<TBounds> places = AlignBounds(AlignArea(), items);
    // Resize handlers may add, remove or free children during the loop. The copy keeps the indexes
    // in step with items and places, and IsLiveControl is asked before a pointer is used.
    const std::vector<TControl*> children = controls_;
    for (size_t i = 0; i < children.size(); ++i) {
      // A child already in its place is skipped, so a settled layout raises no further resize
      // events.
      if (items[i].Align == alNone || !items[i].Visible || places[i] == items[i].Bounds) continue;
      if (IsLiveControl(children[i])) children[i]->SetBoundsByParent(places[i]);
    }
    if (!alignPending_) break;
  }
  // A request still open after the eighth round is dropped, so handlers that keep undoing the
  // layout cannot hold the loop forever.
  alignPending_ = false;
  aligning_ = false;
}

TBounds TWinControl::AlignArea() const {
  const QRect r = Handle()->contentsRect();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool TWinControl::WantsKey(uint16_t key, TShiftState) const {
  return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

void TWinControl::Resized() {
  // Children are placed first, so an OnResize handler finds them at their new bounds.
  Realign();
  TControl::Resized();
}

void TWinControl::ApplyFont() {
  TControl::ApplyFont();
  // Every child is offered the font; ParentFontChanged ignores it where ParentFont is off.
  for (TControl* child : controls_) child->ParentFontChanged(Font());
}

TGraphicControl::TGraphicControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {
  Handle()->setFocusPolicy(Qt::NoFocus);
}
