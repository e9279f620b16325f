#pragma once
// Tool bars, their buttons, and the control bar that holds tool bars where the user puts them.
//
// A control bar keeps each tool bar at the Left and Top it was given (by code, from the stored
// layout) or dragged to by its grip, so stored positions come back exactly. Tops snap to the rows
// of RowSize pixels; a bar dropped over another in the same row is placed after it. With AutoSize
// the control bar's height follows its lowest visible tool bar.
//
// A tool bar shows its buttons left to right in the order they were placed on it, each as wide
// as its Width (ButtonWidth to begin with); with AutoSize its width follows its visible buttons.
//
// A tool button raises OnClick, or without one executes its action (ActnList.h), whose Checked
// it shows as Down and whose ImageIndex as its picture. A drop-down
// button shows its DropdownMenu from its arrow (the menu hears OnPopup first); a check button
// toggles Down. Down set in code raises nothing. The generic mouse events (OnMouseDown with the
// button pressed) come as for every control.
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Controls.h"

class QToolButton;
class TImageList;
class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
 public:
  explicit TToolButton(TComponent* owner);
  ~TToolButton() override;

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  // The picture from the tool bar's Images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle style);
  bool Down() const { return down_; }
  void SetDown(bool down);
  TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
  void SetDropdownMenu(TPopupMenu* menu);

  void SetParent(TWinControl* parent) override;
  // As a click of the user: a check button toggles Down first.
  void Click() override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  bool ClicksOnMouseUp() const override { return false; }
  void VisibleChanged() override;
  void BoundsSet() override;

 private:
  friend class TToolBar;
  void ActionChanged(const TAction& action) override;
  TToolBar* ToolBar() const;
  void ApplyImage();
  void ApplyStyle();

  QToolButton* button_;
  UnicodeString caption_;
  int imageIndex_ = -1;
  TToolButtonStyle style_ = tbsButton;
  bool down_ = false;
  TPopupMenu* dropdownMenu_ = nullptr;
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption) { caption_ = caption; }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // The width new buttons get, and every button's height.
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int width) { buttonWidth_ = width; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int height);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool show);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  int ButtonCount() const;
  TToolButton* Buttons(int index) const;

  // The buttons start right of the grip while the tool bar sits in a control bar.
  TBounds AlignArea() const override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  void AttachChild(TControl* child) override;
  void DetachChild(TControl* child) override;
  void BoundsSet() override;
  void VisibleChanged() override;

 private:
  friend class TToolButton;
  friend class ToolBarWidget;
  friend class TControlBar;
  bool InControlBar() const;
  int GripWidth() const;
  void ButtonsChanged();
  void ApplyButtonLook();
  void DragTo(TPoint parentPoint, TPoint grabbed);
  void DragEnd();

  UnicodeString caption_;
  TImageList* images_ = nullptr;
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  bool showCaptions_ = false;
  bool autoSize_ = true;
  bool dragging_ = false;
  // The width since the control bar placed it (0 before that), to tell when it grows.
  int placedWidth_ = 0;
};

class TControlBar : public TWinControl {
 public:
  explicit TControlBar(TComponent* owner);

  int RowSize() const { return rowSize_; }
  void SetRowSize(int size);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The Top of the row nearest to `top`.
  int RowTop(int top) const;
  // Places `bar` at the row nearest to `top`, at `left` or after the bars it would cover there;
  // where it would stick out of the bar's width, at the start of the next row.
  void PlaceBar(TToolBar* bar, int left, int top);
  // Fits the height to the lowest visible tool bar (with AutoSize).
  void AdjustHeight();

 protected:
  void AttachChild(TControl* child) override;
  // Bars that no longer fit move down a row.
  void Resized() override;

 private:
  int rowSize_ = 26;
  bool autoSize_ = true;
};
