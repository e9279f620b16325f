#pragma once
// Forms (windows and dialogs), frames, and the screen.
//
// Two-phase construction: a form is made with CreateForm<T>(args...), which runs the most-derived
// constructor and then AfterConstruction(). A base form class that must call virtual members of
// the derived form (its layout, its scaling) does that in its AfterConstruction override, where
// the derived object is complete; TForm's own raises OnCreate. Free a form with Free(), through
// its owner, or with the close action caFree, so that OnDestroy runs while it is whole.
//
// ShowModal goes through the modal runner (ModalRunner.h), which tests replace to answer dialogs.
// The result is the form's ModalResult: a button's ModalResult, or the form's CancelResult when
// the user closes it with the close box or Alt+F4 (or the code calls Close). Esc clicks the first
// visible and enabled Cancel button, Enter the focused button or else the Default button. After a
// modal form closes, the window that was active before is activated again.
//
// OnActivate and OnDeactivate follow the desktop's active window; the window that loses it hears
// first, then the one that gains it.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/DialogService.h"
#include "platform/widgets/Controls.h"

class QEventLoop;
class QRect;
class TMainMenu;

// Modal results besides those of the dialog service.
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrAll = 8;
constexpr int mrNoToAll = 9;
constexpr int mrYesToAll = 10;
constexpr int mrClose = 11;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition {
  poDesigned,  // Left and Top as set
  poDefault,   // where the desktop puts it
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,   // centred on the application's main form (the screen when there is none); a
                      // modal form on the window it is opened from
  poOwnerFormCenter,  // centred on the owner when it is a form, else as poMainFormCenter
};
enum TFormStyle { fsNormal, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // The client width at which the desktop's title bar can show the whole title beside the
  // window's icon and buttons. The desktop draws that bar: this is an estimate from its height.
  int TitleClientWidth() const;
  // A client size set before the desktop has framed the window stays the client's once the
  // frame arrives.
  void SetClientWidth(int width) override;
  void SetClientHeight(int height) override;
  // Places the window at bounds that include the desktop's frame, as stored layouts hold them.
  // Before the window first shows the frame is not known: these bounds are kept, frame included,
  // once it arrives.
  void PlaceFrame(const TBounds& bounds);
  // Centres the window over the window it is opened from (the active one), else over the main
  // form, else on the work area; it stays on the work area.
  void PlaceOverOpener();

  // The menu bar above the client area; null for none. The menu's own form loses it.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);

  // The form sees every key before the focused control (OnKeyDown, OnKeyPress).
  bool KeyPreview = false;
  // What the close box, Alt+F4 and Close() give a modal form.
  int CancelResult = mrCancel;
  // Before it first shows, the form gives its texts room and grows to hold its controls
  // (FitToContents.h); a window whose size the user keeps turns the growing off.
  bool FitsToContents = true;

  int ModalResult() const { return modalResult_; }
  // A result other than mrNone ends the modal run (unless the close is refused).
  void SetModalResult(int result);
  bool Modal() const { return modal_; }
  bool Active() const;

  // The control that has or gets the focus when the form is active.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to `control` (the form is activated when it is not).
  void FocusControl(TWinControl* control);
  // Moves the focus to the control after (or before) `current` in Tab order, around the end.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

  // Showing raises OnShow before the form appears; hiding raises OnHide.
  void SetVisible(bool visible) override;
  void SetParent(TWinControl* parent) override;
  // Throws when the form is visible already.
  int ShowModal();
  // Asks OnCloseQuery and OnClose; then hides, frees or (for the main form) ends the program.
  void Close();
  // Frees the form once the events queued now have been handled.
  void Release();
  // Activates the form.
  void SetFocus() override;
  // Prints the image of the form's client area on the program's printer (Printing.h), at the size
  // it has on the screen, scaled down to fit the page. Throws when the printer cannot start.
  void Print();
  bool CanFocus() const override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  // The window's place on the screen changed: moved by the code, the person or the desktop, whose
  // frame arriving late moves the client area without resizing it.
  TNotifyEvent OnMove;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // For modal runners: shows the form modally, calls `whenShown` (if any) from inside the modal
  // loop, and answers the ModalResult once the form closed.
  int RunModalLoop(const std::function<void()>& whenShown);

 protected:
  // Runs once, after the most-derived constructor (see CreateForm). Raises OnCreate; an exception
  // there is shown, and the form stays.
  virtual void AfterConstruction();
  // Raises OnDestroy.
  void BeforeDestruction() override;
  // Whether the form may close now (OnCloseQuery).
  virtual bool CloseQuery();
  // Lets OnClose change the close action.
  virtual void DoClose(TCloseAction& action);
  // The form's answer to a dialog key that the focused control left (Tab, Enter, Esc, and the
  // arrows in buttons and check boxes); true when handled. Tab moves the focus, Enter clicks the
  // focused or the default button, Esc the cancel button; the arrows are left to the form.
  virtual bool DialogKey(uint16_t key, TShiftState shift);
  void Resized() override;
  void BoundsSet() override;
  TColor DefaultColor() const override { return clBtnFace; }
  int ClientTopOffset() const override { return menuHeight_; }

 private:
  template <class T, class... Args>
  friend T* CreateForm(Args&&... args);
  friend class TControl;
  friend class TMainMenu;
  friend class TMenuItem;
  friend struct LayerAccess;

  void Construct();
  // Places the menu bar and keeps the client area below it.
  void MenuChanged();
  void ControlRemoved(TControl* control);
  void CloseModal();
  void ApplyWindowFlags();
  void PlaceOnShow();
  void CentreIn(const QRect& area);
  void FocusFirstControl();
  void SyncFocus(TWinControl* target);
  void ScheduleFocusSync();
  void FlushFocusSync();
  TWinControl* QtFocusControl() const;
  void Activated(bool active);
  // The desktop has framed the window: bounds set before, when its frame was not known, are
  // set again, now with the frame inside them.
  void FrameArrived();
  void RecordBoundsBeforeFrame();
  std::vector<TWinControl*> TabOrderList() const;

  UnicodeString caption_;
  TBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDefault;
  int modalResult_ = 0;
  bool modal_ = false;
  bool releasePending_ = false;
  bool constructed_ = false;
  bool fitted_ = false;
  bool destroyed_ = false;
  bool focusSyncPosted_ = false;
  bool activeNotified_ = false;
  bool dying_ = false;
  QEventLoop* modalLoop_ = nullptr;
  TMainMenu* menu_ = nullptr;
  int menuHeight_ = 0;
  std::optional<TBounds> boundsBeforeFrame_;
  // Which sizes of boundsBeforeFrame_ were set as the client's.
  bool clientWidthBeforeFrame_ = false;
  bool clientHeightBeforeFrame_ = false;
  // The client size after the bounds were last set.
  int widthSet_ = 0;
  int heightSet_ = 0;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;  // where OnEnter/OnExit last left the focus
  int focusCount_ = 0;
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

// Makes a form in two phases: the constructor with `args`, then AfterConstruction().
template <class T, class... Args>
T* CreateForm(Args&&... args) {
  T* form = new T(std::forward<Args>(args)...);
  try {
    form->Construct();
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}

// A container made in code to be placed on forms.
class TFrame : public TWinControl {
 public:
  explicit TFrame(TComponent* owner);
};

// The screen and the forms on it.
class TScreen {
 public:
  TScreen();

  int Width() const;
  int Height() const;
  int PixelsPerInch() const;
  // The part of the screen not taken by the desktop's panels.
  TBounds WorkArea() const;
  TPoint CursorPos() const;
  // The control under a screen position, or null.
  TControl* ControlAtPos(TPoint screenPosition) const;

  // The cursor of the whole program while it is not crDefault (crHourGlass while working).
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // Registers a custom cursor under a positive number, drawn from `picture`.
  void SetCustomCursor(TCursor number, const TPicture& picture, int hotX, int hotY);
  // Registers the program's cursor resource `name` under a positive number: "RECHTS" is the arrow
  // pointing up to the right. Throws for a name the program has no cursor of.
  void LoadCursorResource(TCursor number, const UnicodeString& name);

  // The fonts of the system's own texts: tool tips, menus and message boxes follow theirs; the
  // desktop draws window captions and icon labels, so those two are kept for the code that reads
  // them.
  TFont& HintFont() { return hintFont_; }
  TFont& IconFont() { return iconFont_; }
  TFont& MenuFont() { return menuFont_; }
  TFont& MessageFont() { return messageFont_; }
  TFont& CaptionFont() { return captionFont_; }
  // The font families installed.
  std::vector<UnicodeString> Fonts() const;

  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const;
  TForm* ActiveForm() const;
  TWinControl* ActiveControl() const;

 private:
  friend class TForm;

  TCursor cursor_ = crDefault;
  TFont hintFont_;
  TFont iconFont_;
  TFont menuFont_;
  TFont messageFont_;
  TFont captionFont_;
  std::vector<TForm*> forms_;
};

extern TScreen* const Screen;
