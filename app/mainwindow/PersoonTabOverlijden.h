#pragma once
// The tab "Overlijden" of the person window: its fill with every rebuild (the note, the burial image beside its label, the witnesses' caption and the note image, and its layout by the font size). Its fields are
// built with the panel's other tabs; the part finds them by name among the panel's.
#include "app/mainwindow/NamedControls.h"
#include "app/mainwindow/PersoonEventTabs.h"
#include "app/mainwindow/PersoonTabOverlijdenHost.h"

class PersoonTabOverlijden final {
 public:
  // `named`: the controls the panel built on its tabs, this one's among them.
  PersoonTabOverlijden(PersoonTabOverlijdenHost& host, const NamedControls& named) : host_(host), named_(named) {}
  PersoonTabOverlijden(const PersoonTabOverlijden&) = delete;
  PersoonTabOverlijden& operator=(const PersoonTabOverlijden&) = delete;

  void SetControls(const PersoonEventTab& controls) { controls_ = controls; }
  void FillTabOverlijden();
  void LayoutTabOverlijden();

 private:
  PersoonTabOverlijdenHost& host_;
  const NamedControls& named_;
  PersoonEventTab controls_;
};
