/*
 * Keeps the children on an inner widget, content_, which a QScrollArea moves behind its viewport.
 * The scroll range follows from the size of content_, so UpdateScrollRange must run after children
 * move, grow or change visibility.
 */
#include "platform/widgets/ScrollBox.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, new QScrollArea), area_(static_cast<QScrollArea*>(Handle())) {
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(false);
  content_ = new QWidget;
  area_->setWidget(content_);
  area_->resize(185, 41);
}

void TScrollBox::AttachChild(TControl* child) {
  // Qt moves a widget to 0, 0 when its parent changes, so the bounds are kept and set again.
  const QRect geometry = child->Handle()->geometry();
  child->Handle()->setParent(content_);
  child->Handle()->setGeometry(geometry);
  UpdateScrollRange();
}

void TScrollBox::DetachChild(TControl* child) {
  if (child->Handle()->parentWidget() == content_) child->Handle()->setParent(nullptr);
}

void TScrollBox::Resized() {
  TWinControl::Resized();
  UpdateScrollRange();
}

void TScrollBox::UpdateScrollRange() {
  // Hidden children do not count. Children at 10 with height 20 and at 40 with height 25 give 65;
  // in a viewport 41 high the range becomes 24.
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (child->Visible()) bottom = std::max(bottom, child->Top() + child->Height());
  }
  const int visibleWidth = area_->viewport()->width();
  content_->resize(visibleWidth, std::max(bottom, 0));
}

int TScrollBox::VertScrollRange() const { return area_->verticalScrollBar()->maximum(); }

int TScrollBox::VertScrollPosition() const { return area_->verticalScrollBar()->value(); }

void TScrollBox::SetVertScrollPosition(int position) { area_->verticalScrollBar()->setValue(position); }
