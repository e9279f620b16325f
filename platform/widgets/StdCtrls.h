#pragma once
// The standard controls: edits, memos, labels, check boxes, radio buttons, combo boxes, buttons
// and group boxes.
//
// Change events made in code, as the window code expects them:
// - TEdit and TMemo: setting Text (or Lines, or editing through the clipboard members) raises
//   OnChange when the text changed;
// - TCheckBox and TRadioButton: setting Checked raises OnClick when the state changed (a radio
//   button only when it becomes checked);
// - TComboBox: setting ItemIndex or Text raises nothing; OnChange is the user's.
#include <memory>
#include <vector>

#include "platform/runtime/StringList.h"
#include "platform/widgets/Controls.h"

class QCheckBox;
class QObject;
class QComboBox;
class QGroupBox;
class QLabel;
class QString;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The lines of a memo or the items of a list, held by the control that shows them.
class TStrings {
 public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  virtual UnicodeString Strings(int index) const = 0;  // ERangeError outside the list
  virtual void SetStrings(int index, const UnicodeString& text) = 0;
  virtual void Insert(int index, const UnicodeString& text) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Adds at the end (a sorted list puts the text in its place); answers its index.
  virtual int Add(const UnicodeString& text);

  UnicodeString operator[](int index) const { return Strings(index); }
  // The first index of the text, case ignored; -1 when absent.
  int IndexOf(const UnicodeString& text) const;
  // Every line followed by CR LF; setting splits on CR LF, LF or CR.
  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  void Assign(const TStringList& list);
  void AddStrings(const TStringList& list);
  TStringList ToStringList() const;

  // Nests; the control redraws once at the end.
  void BeginUpdate();
  void EndUpdate();

 protected:
  virtual void SetUpdateState(bool updating) = 0;
  void CheckIndex(int index, int count) const;

 private:
  int updateCount_ = 0;
};

// A one-line text field.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  int MaxLength() const { return maxLength_; }
  // 0 is no limit.
  void SetMaxLength(int length);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // Only the digits 0-9 can be typed.
  bool NumbersOnly() const { return numbersOnly_; }
  void SetNumbersOnly(bool numbersOnly);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  // The selection: start (0-based caret position without one) and length.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  UnicodeString SelText() const;
  void SetSelText(const UnicodeString& text);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(UnicodeString()); }
  bool CanUndo() const;
  void Undo();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  TNotifyEvent OnChange;

 protected:
  TColor DefaultColor() const override { return clWindow; }

 private:
  template <class Op>
  void Edit(const Op& op);

  QLineEdit* edit_;
  int maxLength_ = 0;
  bool numbersOnly_ = false;
  bool programmatic_ = false;
  TBorderStyle borderStyle_ = bsSingle;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line text field. Its Text joins the lines with CR LF.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;

  TStrings& Lines() { return *lines_; }
  const TStrings& Lines() const { return *lines_; }
  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // Enter makes a new line (else it reaches the form's default button); Tab is typed (else it
  // moves the focus).
  bool WantReturns = true;
  bool WantTabs = false;
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // The height that shows `lines` whole lines of the font with the frame, the margins and, when
  // `bars` has one, the horizontal scroll bar.
  int HeightForLines(int lines, TScrollStyle bars) const;

  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  UnicodeString SelText() const;
  void SetSelText(const UnicodeString& text);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(UnicodeString()); }
  bool CanUndo() const;
  void Undo();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  TNotifyEvent OnChange;

 protected:
  TColor DefaultColor() const override { return clWindow; }
  bool WantsKey(uint16_t key, TShiftState shift) const override;

 private:
  friend class MemoLines;
  template <class Op>
  void Edit(const Op& op);

  QPlainTextEdit* memo_;
  std::unique_ptr<TStrings> lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  bool programmatic_ = false;
  TBorderStyle borderStyle_ = bsSingle;
};

enum TTextLayout { tlTop, tlCenter, tlBottom };

// A text drawn on its parent. With AutoSize it takes the size of its text; with WordWrap it keeps
// its width and wraps. A single "&" is an accelerator mark and not shown ("&&" shows one "&").
// The text a label shows whole: its caption, also while it is drawn cut short with "…".
QString WholeLabelText(const QLabel& label);

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;
  // A one-line caption wider than a label of fixed width: the label widens into the free room
  // beside it; what still does not fit ends in "…", the whole caption in the tip.
  bool Elided() const { return elided_; }
  UnicodeString CutTextAt(TPoint point, TRect& area) override;

 protected:
  void ApplyFont() override;
  void ApplyColor() override;
  void Resized() override;

 private:
  void ApplyText();
  void AdjustSize();
  void FitText();
  int FreeRoomRight() const;

  QLabel* label_;
  UnicodeString caption_;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool adjusting_ = false;
  bool elided_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A text in a window of its own (it can have a border).
class TStaticText : public TWinControl {
 public:
  explicit TStaticText(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TStaticBorderStyle style);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  void ApplyFont() override;

 private:
  void AdjustSize();

  QLabel* label_;
  UnicodeString caption_;
  TAlignment alignment_ = taLeftJustify;
  TStaticBorderStyle borderStyle_ = sbsNone;
  bool autoSize_ = true;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState state);
  // A click then steps through grey as well.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool allowGrayed);
  // taLeftJustify puts the text on the left of the box.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  bool ClicksOnMouseUp() const override { return false; }
  bool WantsKey(uint16_t, TShiftState) const override { return false; }

 private:
  void UserToggled();

  QCheckBox* box_;
  UnicodeString caption_;
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
};

// Checking one radio button clears the others in the same parent; code may also clear all.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  bool ClicksOnMouseUp() const override { return false; }

 private:
  void Check(bool checked);
  void UserClicked();

  QRadioButton* button_;
  UnicodeString caption_;
  bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  TStrings& Items() { return *items_; }
  const TStrings& Items() const { return *items_; }
  // -1 when no item is selected.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The edit text (csDropDown) or the selected item's text; setting it in a drop-down list
  // selects the item of that text, or none.
  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  // Items are kept in the system's text order.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  int DropDownCount() const;
  void SetDropDownCount(int count);
  bool DroppedDown() const;
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  // The user picked an item (OnClick, then OnChange) or typed in the edit (OnChange).
  TNotifyEvent OnChange;

 protected:
  TColor DefaultColor() const override { return clWindow; }
  bool ClicksOnMouseUp() const override { return false; }

 private:
  friend class ComboItems;
  void SortItems();

  QComboBox* combo_;
  QObject* connectedEdit_ = nullptr;  // the inner edit whose typing raises OnChange
  std::unique_ptr<TStrings> items_;
  TComboBoxStyle style_ = csDropDown;
  bool sorted_ = false;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  // Enter on the form clicks the default button, Esc the cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel = false;
  // Set on the form before OnClick runs; OnClick may set the form's back to mrNone.
  int ModalResult = 0;
  // The picture shown before the caption (alone on a button without one).
  TPicture& Glyph() { return glyph_; }

  // As a click of the user.
  void Click() override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  bool ClicksOnMouseUp() const override { return false; }
  bool WantsKey(uint16_t, TShiftState) const override { return false; }

 private:
  QPushButton* button_;
  UnicodeString caption_;
  TPicture glyph_;
  bool default_ = false;
};

// A frame with a caption around other controls.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  TBounds AlignArea() const override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 private:
  QGroupBox* box_;
  UnicodeString caption_;
};

// The text shown for a caption with accelerator marks: "&&" is "&", a single "&" goes.
UnicodeString StripAccelChars(const UnicodeString& caption);
