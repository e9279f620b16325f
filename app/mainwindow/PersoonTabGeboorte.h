#pragma once
// The tab "Geboorte" of the person window: its fill with every rebuild (the note, the witnesses' caption and the note image, and its layout by the font size (the stillborn box moves up in a narrow tab)). Its fields are
// built with the panel's other tabs; the part finds them by name among the panel's.
#include "app/mainwindow/NamedControls.h"
#include "app/mainwindow/PersoonEventTabs.h"
#include "app/mainwindow/PersoonTabGeboorteHost.h"

class PersoonTabGeboorte final {
 public:
  // `named`: the controls the panel built on its tabs, this one's among them.
  PersoonTabGeboorte(PersoonTabGeboorteHost& host, const NamedControls& named) : host_(host), named_(named) {}
  PersoonTabGeboorte(const PersoonTabGeboorte&) = delete;
  PersoonTabGeboorte& operator=(const PersoonTabGeboorte&) = delete;

  void SetControls(const PersoonEventTab& controls) { controls_ = controls; }
  void FillTabGeboorte();
  void LayoutTabGeboorte();

 private:
  PersoonTabGeboorteHost& host_;
  const NamedControls& named_;
  PersoonEventTab controls_;
};
