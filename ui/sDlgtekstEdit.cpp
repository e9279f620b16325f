/*
 * Lets the user edit a longer text in a resizable dialog whose layout is computed apart from the
 * controls. LayoutTekstEdit turns a scale and a client size into plain rectangles, and
 * ScaleControls applies them to the form. The keyboard handler sets the same modal results as the
 * two buttons.
 */
#include "ui/sDlgtekstEdit.h"

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"
#include "ui/objStyle.h"

namespace {

constexpr int kDesignClientWidth = 459;
constexpr int kDesignClientHeight = 364;
// The text is the caller's: the window's translation leaves it alone.
constexpr int kUntranslatedTag = 1;

// Truncates toward zero: 75 at scale 1.25 is 93.75 and becomes 93.
int Scaled(int designed, double s) { return static_cast<int>(designed * s); }

// TBounds holds width before height, while SetControlBounds takes height first.
void Place(TControl* control, const TBounds& b) { SetControlBounds(control, b.Left, b.Top, b.Height, b.Width); }

}  // namespace

// Works down from the label height r and in from the right edge W. With s = 1, r = 14 and a width
// of 459 the buttons get top 14 + 24 + 256 + 8 = 302, Button2 left 459 - 16 - 75 = 368 and Button1
// left 368 - 83 = 285, the same numbers as in the constructor.
TekstEditLayout LayoutTekstEdit(double s, int clientWidth, int clientHeight) {
  const int r = Scaled(GetBaseControlHeight(), s);
  const int w = Scaled(75, s);
  const int h = Scaled(25, s);
  const int t = Scaled(256, s);
  TekstEditLayout layout;
  layout.ClientWidth = Scaled(clientWidth, s);
  layout.ClientHeight = Scaled(clientHeight, s);
  const int W = layout.ClientWidth;
  const int buttonTop = r + 24 + t + 8;
  layout.lblTekst = {8, 8, Scaled(45, s), r};
  layout.Bevel1 = {8, r + 16, W - 16, t};
  layout.edtTekst = {16, r + 24, W - 32, t - 16};
  layout.Button2 = {W - 16 - w, buttonTop, w, h};
  layout.Button1 = {W - 16 - w - (w + 8), buttonTop, w, h};
  return layout;
}

TDlgTekstEdit::TDlgTekstEdit(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgTekstEdit");
  SetBorderStyle(bsSizeable);
  SetPosition(poOwnerFormCenter);
  // The form sees keys before the memo does, which FormKeyDown relies on.
  KeyPreview = true;
  SetClientWidth(kDesignClientWidth);
  SetClientHeight(kDesignClientHeight);

  lblTekst = MakeControl<TLabel>(this, this, "lblTekst", 8, 8, 45, 14);
  Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 8, 30, 443, 256);
  edtTekst = MakeControl<TMemo>(this, this, "edtTekst", 16, 38, 427, 240);
  edtTekst->SetScrollBars(ssVertical);
  edtTekst->Tag = kUntranslatedTag;
  Button1 = MakeControl<TButton>(this, this, "Button1", 285, 302, 75, 25);
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->ModalResult = mrOk;
  Button2 = MakeControl<TButton>(this, this, "Button2", 368, 302, 75, 25);
  Button2->SetCaption("Annuleer");
  Button2->ModalResult = mrCancel;

  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TDlgTekstEdit::ScaleControls() {
  Font().SetSize(GetFontSizeNegated());
  // The current client size goes in as the designed one and comes out multiplied: 459 at scale 1.5
  // becomes 688.
  const TekstEditLayout layout = LayoutTekstEdit(GetFontScale(), ClientWidth(), ClientHeight());
  SetClientWidth(layout.ClientWidth);
  SetClientHeight(layout.ClientHeight);
  Place(lblTekst, layout.lblTekst);
  Place(Bevel1, layout.Bevel1);
  Place(edtTekst, layout.edtTekst);
  Place(Button2, layout.Button2);
  Place(Button1, layout.Button1);
}

void TDlgTekstEdit::ScaleClientSize() {}

void TDlgTekstEdit::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    SetModalResult(mrCancel);
    // A zeroed key goes no further, so the memo does not receive it as well.
    key = 0;
  } else if (key == VK_RETURN && shift.Contains(ssCtrl)) {
    SetModalResult(mrOk);
    key = 0;
  }
}

void TDlgTekstEdit::FormShow(TObject*) { TranslateComponent(this); }

void TDlgTekstEdit::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }
