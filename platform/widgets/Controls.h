#pragma once
// The control base: a component that shows itself in a window.
//
// Every control stands for one Qt widget, which it creates, owns and frees. Code outside the layer
// works through the control's members, never through the widget. Controls follow the event rules
// that the window code was written for, not Qt's:
// - a change made in code raises the change event where the original platform raised it (each
//   control's header says which), and an event handler that throws lets the exception reach the
//   code that made the change; only events that come from the user are guarded, and an exception
//   there is shown by the application;
// - OnEnter and OnExit follow the focus inside a form only: focus lost to a popup menu or to another
//   window raises nothing, and nothing is raised when the form gets the focus back. A move made in
//   code (SetFocus, Tab) raises them at once; a move made with the mouse as soon as Qt has
//   finished it, so that a handler may show a modal box;
// - keys go first to the form's OnKeyDown/OnKeyPress when its KeyPreview is on, then to the
//   focused control; a handler that sets the key to 0 stops it there.
//
// Positions are in pixels relative to the parent's client area. A control with an Align other than
// alNone is placed by its parent (see AlignLayout.h); its own Height (alTop, alBottom) or Width
// (alLeft, alRight) is kept.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Geometry.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AlignLayout.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Keyboard.h"

class QWidget;
class TPopupMenu;
class TWinControl;
class TForm;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Limits of a control's size; 0 is no limit.
struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
  friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

// The short part of a hint "short|long" is the tool tip, the long part the status line's text; a
// hint without "|" is both.
UnicodeString GetShortHint(const UnicodeString& hint);
UnicodeString GetLongHint(const UnicodeString& hint);

// A control linked to an action (ActnList.h) takes over its Caption, Hint, Enabled and Visible
// (kinds with more, such as tool buttons, take more), and a click without an OnClick of its own
// executes the action.
class TControl : public TComponent, protected TActionClient {
 public:
  ~TControl() override;

  // The widget that shows the control, for the layer's own extensions (printing, grabbing).
  QWidget* Handle() const { return widget_; }

  TWinControl* Parent() const { return parent_; }
  // Places the control in `parent` (at the end of its child list) or takes it out (null). A
  // control without a parent is not shown.
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return parent_ != nullptr; }
  // The form the control is on (a form answers itself); null when it is on none.
  TForm* ParentForm() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // Sizes are held inside the constraints.
  void SetBounds(int left, int top, int width, int height);
  TBounds Bounds() const { return {Left(), Top(), Width(), Height()}; }
  // The inner size, without border.
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  virtual void SetClientWidth(int width);
  virtual void SetClientHeight(int height);
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& constraints);
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  // The control's own flag; it is on screen when it and all its parents are visible (Showing).
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  const UnicodeString& Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint) { hint_ = hint; }
  // Whether the tool tip shows: the control's own setting, or while ParentShowHint its parent's.
  bool ShowHint() const;
  // Also turns ParentShowHint off.
  void SetShowHint(bool showHint);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }
  // The tool tip for a resting pointer at `point` (client coordinates) and the area it belongs
  // to (it goes when the pointer leaves it): the short part of the hint, the parent's when the
  // control has none, for the whole control. Controls made of regions of their own (the cells of
  // a grid) answer per region.
  virtual UnicodeString ToolTipAt(TPoint point, TRect& area);
  // A text the control shows cut short at `point`, whole, with its area: a tool tip even where
  // hints are off. Empty by default.
  virtual UnicodeString CutTextAt(TPoint, TRect&) { return UnicodeString(); }

  // While ParentFont is on the control shows its parent's font; changing Font turns it off.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  TColor Color() const;
  void SetColor(TColor color);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  void BringToFront();
  void SendToBack();
  void Repaint();
  void Invalidate();

  // The menu that a right click on the control shows (Menus.h); without one the click goes on to
  // the parent.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  TAction* Action() const { return link_.Action(); }
  void SetAction(TAction* action) { link_.Set(action); }

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  // `widget` becomes the control's; it must have no parent.
  TControl(TComponent* owner, QWidget* widget);

  // Raises OnClick, or without one executes the action.
  virtual void Click();
  void ActionChanged(const TAction& action) override;
  void ActionFreed() override { link_.Forget(); }
  // Whether a press and release of the left button on the control raise OnClick (controls whose
  // click comes from their widget, such as buttons, answer false).
  virtual bool ClicksOnMouseUp() const { return true; }
  // Applies font_ and color_ to the widget.
  virtual void ApplyFont();
  virtual void ApplyColor();
  // The colour a control of this kind starts with.
  virtual TColor DefaultColor() const { return clBtnFace; }
  // Called after the size changed (by code, by the parent's alignment or by the user).
  virtual void Resized();
  // Called when the control becomes shown or hidden on screen by its own flag.
  virtual void VisibleChanged() {}
  // Called after SetBounds placed the control.
  virtual void BoundsSet() {}
  // The alignment of the parent is due again (this control's place or size changed).
  void RequestParentRealign();
  void NameChanged() override;

 private:
  friend class TWinControl;
  friend class TForm;
  friend struct LayerAccess;

  void SetBoundsByParent(const TBounds& bounds);
  void SyncSize();
  void ApplyVisibility();
  void ParentFontChanged(const TFont& font);

  QWidget* widget_;
  TWinControl* parent_ = nullptr;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  UnicodeString hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TFont font_;
  bool parentFont_ = true;
  bool inheritingFont_ = false;
  TColor color_ = clDefault;
  bool colorSet_ = false;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
  TActionLink link_{this};
  TSizeConstraints constraints_;
  int lastWidth_ = -1;
  int lastHeight_ = -1;
  bool leftPressed_ = false;  // a left press began on this control and may end in a click
};

// A control that holds other controls and can take the focus.
class TWinControl : public TControl {
 public:
  // Frees the child controls, last first.
  ~TWinControl() override;

  // The child controls in the order they were placed in this one.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  // Whether `control` sits somewhere inside this one.
  bool ContainsControl(const TControl* control) const;

  // The place among the focusable children of the parent (Tab order), from 0.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  // Visible and enabled with all its parents, on a form.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Throws when the control cannot take the focus.
  virtual void SetFocus();

  // Alignment of the children waits until as many EnableAlign calls as DisableAlign calls.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  // Places the aligned children now.
  void Realign();
  // The area the aligned children share (the client area less borders and captions).
  virtual TBounds AlignArea() const;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  TWinControl(TComponent* owner, QWidget* widget);

  // How far below the widget's top the client area begins (a form's menu bar lies above it).
  virtual int ClientTopOffset() const { return 0; }
  // Puts the child's widget into this control's widget (a page control files it as a page).
  virtual void AttachChild(TControl* child);
  virtual void DetachChild(TControl* child);
  // Whether this control, when focused, keeps a dialog key (Tab, Enter, Esc, the arrows) for
  // itself; the keys it leaves go to the form's DialogKey. By default a control keeps the arrows.
  virtual bool WantsKey(uint16_t key, TShiftState shift) const;
  void Resized() override;
  void ApplyFont() override;

 private:
  friend class TControl;
  friend class TForm;
  friend struct LayerAccess;

  void AddChild(TControl* child);
  void RemoveChild(TControl* child);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
};

// A control that draws itself inside its parent and never takes the focus.
class TGraphicControl : public TControl {
 protected:
  TGraphicControl(TComponent* owner, QWidget* widget);
};

// A new control of kind T owned by `owner`, named `name`, placed in `parent` at the given bounds:
// how windows built in code make their controls.
template <class T>
T* MakeControl(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}
