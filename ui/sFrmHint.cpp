/*
 * Sizes a borderless window to the text it is given and shows it at the caller's point.
 * ShowHintLines fills and measures the memo before it sets the bounds, and activation then
 * installs the caller's idle handler in the application.
 */
#include "ui/sFrmHint.h"

#include <algorithm>
#include <utility>

#include "platform/widgets/StdCtrls.h"
#include "ui/objStyle.h"

TFrmHint* FrmHint = nullptr;

namespace {

// The black form shows around the memo as its frame.
constexpr int kFrame = 1;

}  // namespace

TFrmHint::TFrmHint(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmHint");
  SetBorderStyle(bsNone);
  SetBorderIcons(0);
  SetColor(clBlack);
  Memo = new TMemo(this);
  Memo->SetName("Memo");
  Memo->SetParent(this);
  Memo->SetReadOnly(true);
  Memo->SetWordWrap(false);
  Memo->SetBorderStyle(bsNone);
  Memo->SetScrollBars(ssNone);
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  Resized();
}

// Multiplies before it divides, so little is lost to rounding: widest 90 and 3 lines at size 12
// give 100 * 12 / 10 = 120 by 48 * 12 / 10 = 57.
TPoint TFrmHint::ClientSizeFor(int widest, int lineCount, int fontSize) {
  return {(widest + 10) * fontSize / 10, lineCount * 16 * fontSize / 10};
}

void TFrmHint::ShowHintLines(int left, int top, TIdleEvent idleHandler, const UnicodeString& text) {
  // Stored before Show, because FormActivate reads it.
  IdleHandler = std::move(idleHandler);
  Memo->SetText(text);
  const TStrings& lines = Memo->Lines();
  // Measured in the font the memo shows them in.
  int widest = 0;
  for (int i = 0; i < lines.Count(); ++i) widest = std::max(widest, TextWidth(Memo->Font(), lines[i]));
  SetTop(top);
  SetLeft(left);
  const TPoint size = ClientSizeFor(widest, lines.Count(), GetFontSize());
  SetClientHeight(size.y);
  SetClientWidth(size.x);
  Show();
}

void TFrmHint::FormActivate(TObject*) {
  SetActiveControl(nullptr);
  SetFocus();
  Application->OnIdle = IdleHandler;
}

void TFrmHint::Resized() {
  OrvelinForm::Resized();
  // A resize can arrive before the constructor has made the memo; the constructor therefore calls
  // Resized itself at its end.
  if (!Memo) return;
  Memo->SetBounds(kFrame, kFrame, std::max(0, ClientWidth() - 2 * kFrame), std::max(0, ClientHeight() - 2 * kFrame));
}
