#pragma once
// The dialog that edits a multi-line text: the caller sets the caption, the label lblTekst and the
// text of edtTekst, shows it modally and reads edtTekst back when the result is OK. Ctrl+Enter is
// OK and Esc is Annuleer; a plain Enter makes a new line. The dialog lays itself out for the font
// size (TekstEditLayout).
#include <cstdint>

#include "platform/widgets/AlignLayout.h"
#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class TBevel;
class TButton;
class TLabel;
class TMemo;

// Where the dialog puts its controls at the scale `s` (GetFontScale) for a client area designed
// at `clientWidth` × `clientHeight`: every designed size times s, truncated; the margins of 8 and
// 16 pixels stay.
struct TekstEditLayout {
  int ClientWidth = 0;
  int ClientHeight = 0;
  TBounds lblTekst;
  TBounds Bevel1;
  TBounds edtTekst;
  TBounds Button1;  // OK
  TBounds Button2;  // Annuleer
};
TekstEditLayout LayoutTekstEdit(double s, int clientWidth, int clientHeight);

class TDlgTekstEdit : public OrvelinForm {
 public:
  explicit TDlgTekstEdit(TComponent* owner);

  TLabel* lblTekst;
  TBevel* Bevel1;
  TMemo* edtTekst;
  TButton* Button1;
  TButton* Button2;

  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  // Lays the controls out for the font size.
  void ScaleControls() override;
  // Nothing: ScaleControls sizes the client area.
  void ScaleClientSize() override;
};
