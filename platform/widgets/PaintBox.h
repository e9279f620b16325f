#pragma once
// A control that the window code draws itself: each time it is painted it raises OnPaint, in
// which the handler draws on its Canvas. Its Color, when set, fills the background first.
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Controls.h"

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner);

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

  TNotifyEvent OnPaint;

 private:
  friend class PaintBoxWidget;
  void Paint(QPainter& painter);

  TCanvas canvas_;
};
