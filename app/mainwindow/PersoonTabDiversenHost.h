#pragma once
// What the tab "Diversen" asks of the window: the field events it shares with the other parts,
// the captions of the window's switches, and the owner of its controls.
#include "app/mainwindow/PersoonPartHost.h"

class TObject;

class PersoonTabDiversenHost : public PersoonPartHost {
 public:
  virtual void VeldEnter(TObject* sender) = 0;
  virtual void VeldExit(TObject* sender) = 0;
  virtual void ApplySwitchCaptions() = 0;

 protected:
  ~PersoonTabDiversenHost() = default;
};
