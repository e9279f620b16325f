#pragma once
// The calendar of anniversaries as a free window beside the main window, registered as kind 4,
// its place kept in the layout section "Calendar". The calendar frame it hosts (TcmpKalender)
// belongs to the lists subsystem; until that frame exists the window's client area stays empty.
#include "ui/sFrmTreeHost.h"

class TFrmkalender : public TFrmTreeHost {
 public:
  TFrmkalender(TComponent* owner, Stamboom* tree);
};
