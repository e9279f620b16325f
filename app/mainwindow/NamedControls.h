#pragma once
// The controls a part made or was given, by name: a part looks its fields up by the name the
// window's field code knows them by.
#include <unordered_map>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class NamedControls {
 public:
  void Adopt(const std::vector<TControl*>& controls) {
    for (TControl* control : controls)
      if (control) named_[control->Name()] = control;
  }
  // The control of that name and kind; null when there is none.
  template <class T>
  T* Find(const char* name) const {
    const auto found = named_.find(UnicodeString(name));
    return found == named_.end() ? nullptr : dynamic_cast<T*>(found->second);
  }

 private:
  std::unordered_map<UnicodeString, TControl*> named_;
};
