/*
 * Qt's paint event reaches the control through a small widget that points back to it, and the
 * control lends the event's painter to its canvas while OnPaint runs.
 */
#include "platform/widgets/PaintBox.h"

#include <QPainter>
#include <QWidget>

#include "platform/widgets/QtBridge.h"

// The painter the canvas draws with while its control paints.
struct CanvasAccess {
  static void SetPainter(TCanvas& canvas, QPainter* painter) { canvas.painter_ = painter; }
};

class PaintBoxWidget : public QWidget {
 public:
  TPaintBox* box = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    box->Paint(painter);
  }
};

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner, new PaintBoxWidget) {
  static_cast<PaintBoxWidget*>(Handle())->box = this;
  Handle()->resize(105, 105);
}

void TPaintBox::Paint(QPainter& painter) {
  if (!OnPaint) return;
  CanvasAccess::SetPainter(canvas_, &painter);
  CallGuarded([this] { OnPaint(this); });
  // The painter is a local of paintEvent, so the canvas must not keep it after the handler.
  CanvasAccess::SetPainter(canvas_, nullptr);
}
