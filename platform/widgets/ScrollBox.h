#pragma once
// A container that scrolls its children vertically when they reach below its client area (the
// template dialog's list of items). Children are placed at their bounds inside the scrolled area;
// after placing or resizing them the owner calls UpdateScrollRange. No horizontal scroll bar.
#include "platform/widgets/Controls.h"

class QScrollArea;

class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* owner);

  // Makes the scrolled area as tall as the lowest child and as wide as the visible area.
  void UpdateScrollRange();
  // The highest scroll position (0 when everything fits), and the position now.
  int VertScrollRange() const;
  int VertScrollPosition() const;
  void SetVertScrollPosition(int position);

 protected:
  void AttachChild(TControl* child) override;
  void DetachChild(TControl* child) override;
  void Resized() override;

 private:
  QScrollArea* area_;
  QWidget* content_;
};
