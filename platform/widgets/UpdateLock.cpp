/*
 * Switches a widget's painting off while a lock is held and back on at release. Each lock
 * remembers the state it found, so an inner lock, having found painting off, leaves it off.
 */
#include "platform/widgets/UpdateLock.h"

#include <QPointer>
#include <QWidget>

#include "platform/widgets/Controls.h"

struct TUpdateLock::Held {
  // Becomes null when the widget is destroyed, which Release checks.
  QPointer<QWidget> widget;
  bool wasEnabled = true;  // an outer lock, or the widget's own state, resumes it
};

TUpdateLock::TUpdateLock(TControl* control) {
  if (!control || !control->Handle()) return;
  held_ = std::make_unique<Held>();
  held_->widget = control->Handle();
  held_->wasEnabled = held_->widget->updatesEnabled();
  held_->widget->setUpdatesEnabled(false);
}

TUpdateLock::~TUpdateLock() { Release(); }

TUpdateLock::TUpdateLock(TUpdateLock&&) noexcept = default;

TUpdateLock& TUpdateLock::operator=(TUpdateLock&& other) noexcept {
  if (this != &other) {
    // Ends the current lock first, or its widget would stay switched off.
    Release();
    held_ = std::move(other.held_);
  }
  return *this;
}

void TUpdateLock::Release() {
  if (!held_) return;
  if (held_->widget && held_->wasEnabled) held_->widget->setUpdatesEnabled(true);
  held_.reset();
}
