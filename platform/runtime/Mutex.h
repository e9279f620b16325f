#pragma once
// Locks. Both kinds are re-entrant: the record files take their lock again from code that already
// holds it.
#include <mutex>

class TCriticalSection {
 public:
  TCriticalSection() = default;
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  // Waits without a time limit.
  void Acquire() { mutex_.lock(); }
  void Release() { mutex_.unlock(); }
  void Enter() { Acquire(); }
  void Leave() { Release(); }

 private:
  std::recursive_mutex mutex_;
};

// An unnamed mutex of the process: the same lock under its other name.
class TMutex : public TCriticalSection {};

// Holds a lock for its scope, an exception included.
class LockGuard {
 public:
  explicit LockGuard(TCriticalSection& lock) : lock_(lock) { lock_.Acquire(); }
  ~LockGuard() { lock_.Release(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  TCriticalSection& lock_;
};
