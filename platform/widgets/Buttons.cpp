/*
 * Runs latching and grouped push buttons on top of QToolButton. The down state is kept by the
 * control, not by Qt: a user's click goes through Click, which decides the new state, and SetDown
 * passes it to the widget and releases the rest of the group. A group has no object of its own;
 * its members are looked up among the parent's controls when needed.
 */
#include "platform/widgets/Buttons.h"

#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/widgets/QtBridge.h"

namespace {

// The control decides the down state; a click only reports.
class SpeedButtonWidget : public QToolButton {
 protected:
  void nextCheckState() override {}
};

}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner, new SpeedButtonWidget), button_(static_cast<QToolButton*>(Handle())) {
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button_->resize(23, 22);
  glyph_.OnChange = [this] {
    button_->setIcon(PictureAccess::Icon(glyph_));
  };
  QObject::connect(button_, &QToolButton::clicked, button_, [this] { CallGuarded([this] { Click(); }); });
}

void TSpeedButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  button_->setText(Q(caption));
}

void TSpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  button_->setAutoRaise(flat);
}

// Calls `f` for the other members of the group, not for this button; without a parent or a group
// it is not called.
template <class F>
void TSpeedButton::ForGroup(const F& f) const {
  if (!Parent() || groupIndex_ == 0) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (other && other != this && other->groupIndex_ == groupIndex_) f(*other);
  }
}

void TSpeedButton::SetGroupIndex(int index) {
  groupIndex_ = index;
  button_->setCheckable(index > 0);
  if (index == 0 && down_) {
    down_ = false;
    ShowDown();
  }
}

void TSpeedButton::ShowDown() {
  const QSignalBlocker blocker(button_);
  button_->setChecked(down_);
}

void TSpeedButton::SetDown(bool down) {
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  if (down_ && !allowAllUp_) return;  // the group keeps one button down
  down_ = down;
  ShowDown();
  if (!down_) return;
  // The others are released directly, since SetDown would refuse to release a button while
  // AllowAllUp is off.
  ForGroup([](TSpeedButton& other) {
    if (!other.down_) return;
    other.down_ = false;
    other.ShowDown();
  });
}

void TSpeedButton::SetAllowAllUp(bool allowAllUp) {
  allowAllUp_ = allowAllUp;
  ForGroup([allowAllUp](TSpeedButton& other) { other.allowAllUp_ = allowAllUp; });
}

void TSpeedButton::Click() {
  if (groupIndex_ > 0) {
    if (!down_) {
      SetDown(true);
    } else if (allowAllUp_) {
      SetDown(false);
    }
    // Shows the state again even where the click changed nothing, as on the down button of a group
    // without AllowAllUp.
    ShowDown();
  }
  TGraphicControl::Click();
}

bool TSpeedButton::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TGraphicControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TSpeedButton::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TGraphicControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}
