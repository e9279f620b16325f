#pragma once
// A read view of a pointer that another object owns: it reads as the raw pointer (calls, tests,
// arguments) but can neither reset nor free it, so the owner stays the one place that replaces it.
// A copy views the same owner.
#include <memory>

template <class T>
class PointerView {
 public:
  explicit PointerView(const std::unique_ptr<T>& owner) : owner_(owner) {}
  PointerView(const PointerView&) = default;
  PointerView& operator=(const PointerView&) = delete;

  T* get() const { return owner_.get(); }
  T* operator->() const { return owner_.get(); }
  T& operator*() const { return *owner_; }
  operator T*() const { return owner_.get(); }

 private:
  const std::unique_ptr<T>& owner_;
};
