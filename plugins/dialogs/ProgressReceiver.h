#pragma once
// A progress receiver of the installation that moves one bar of a dialog.
#include "platform/widgets/ComCtrls.h"
#include "plugins/PluginWeb.h"

inline PluginCallback BarReceiver(void* window, TProgressBar* bar) {
  return PluginCallback(window, [bar](int maximum, int position) {
    bar->SetMax(maximum);
    bar->SetPosition(position);
  });
}
