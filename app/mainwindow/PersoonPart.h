#pragma once
// The base of the main window's parts. A part holds its own controls' handlers and state; what it
// needs of the rest of the window it asks of the shell (`w_`). It reads the window's open tree and
// current person through views: only the shell replaces them.
#include "app/mainwindow/PointerView.h"
#include "app/mainwindow/sFrmPersoon.h"

class PersoonPart {
 public:
  explicit PersoonPart(const TFrmPersoon::PartContext& context)
      : w_(context.window), stamboom(context.tree), persoon(context.person) {}
  PersoonPart(const PersoonPart&) = delete;
  PersoonPart& operator=(const PersoonPart&) = delete;

 protected:
  ~PersoonPart() = default;
  // A control of the window by name and kind; null when there is none of that kind.
  template <class T>
  T* Comp(const char* name) const {
    return w_.Comp<T>(name);
  }

  TFrmPersoon& w_;
  PointerView<Stamboom> stamboom;
  PointerView<PersonComplete> persoon;
};
