#pragma once
// Suspends the drawing of a control, and of everything on it, for as long as the lock lives: a
// window whose texts are replaced one by one is drawn once, whole, when the lock goes. A control
// freed while it is locked is simply forgotten. Locks of one control may nest; drawing resumes
// when the outermost goes.
#include <memory>

class TControl;

class TUpdateLock {
 public:
  // Null locks nothing.
  explicit TUpdateLock(TControl* control);
  ~TUpdateLock();
  TUpdateLock(TUpdateLock&&) noexcept;
  TUpdateLock& operator=(TUpdateLock&&) noexcept;
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;

  // Resumes drawing now instead of at the end of the lock's life.
  void Release();

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};
