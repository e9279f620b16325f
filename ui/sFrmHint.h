#pragma once
// The hint window: a borderless multi-line tool tip that the lists show next to the pointer (at
// the pointer plus 10 or 15 pixels) and hide themselves when the pointer moves on. One window for
// the whole program, FrmHint. While it is active the list that showed it keeps its idle handler,
// with which it moves or hides the hint.
#include "platform/runtime/Geometry.h"
#include "platform/widgets/Application.h"
#include "ui/objOrvelinForm.h"

class TMemo;

class TFrmHint : public OrvelinForm {
 public:
  explicit TFrmHint(TComponent* owner);

  // Read-only, without word wrap or border, inside a black frame of one pixel.
  TMemo* Memo = nullptr;
  // The idle handler of the list that showed the hint.
  TIdleEvent IdleHandler;

  // Shows `text` with the window's top-left corner at (left, top), sized to its lines.
  void ShowHintLines(int left, int top, TIdleEvent idleHandler, const UnicodeString& text);

  void FormActivate(TObject* Sender);

  // The client width (x) and height (y) for `lineCount` lines whose widest is `widest` pixels, at
  // font size N: (widest + 10) * N / 10 by lineCount * 16 * N / 10.
  static TPoint ClientSizeFor(int widest, int lineCount, int fontSize);

 protected:
  void Resized() override;
};

extern TFrmHint* FrmHint;
