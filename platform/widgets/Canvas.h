#pragma once
// The drawing surface of a control that paints itself (TPaintBox): a font, a pen and a brush, and
// the drawing calls the window code makes in its OnPaint handler.
//
// Measuring works at any time with the canvas's font. Drawing happens while the control paints
// (inside OnPaint); a drawing call outside it draws nothing, since what is shown is redrawn from
// OnPaint whenever the control is painted.
#include "platform/runtime/Geometry.h"
#include "platform/widgets/Graphics.h"

class QPainter;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }

  // One line of text in the canvas's font.
  int TextWidth(const UnicodeString& text) const { return ::TextWidth(font_, text); }
  int TextHeight(const UnicodeString& text) const { return ::TextHeight(font_, text); }

  // The text with the top-left corner of its cell at (x, y), in the font's colour; the background
  // stays as it is.
  void TextOut(int x, int y, const UnicodeString& text);
  // A line in the pen from the pen position to (x, y), leaving (x, y) itself undrawn; the pen
  // position moves there.
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  // The rectangle (Right and Bottom its last column and row, as TRect has them) filled with the
  // brush colour, and its one-pixel border drawn in the brush colour.
  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);

  // Whether drawing calls draw now.
  bool Drawing() const { return painter_ != nullptr; }

 private:
  friend struct CanvasAccess;

  TFont font_;
  TPen pen_;
  TBrush brush_;
  TPoint penPos_;
  QPainter* painter_ = nullptr;
};
