#pragma once
// The main window's controls it gives the person panel: those made before the panel's own, and
// the relatives' panes, grids and result button made after them.
#include "app/mainwindow/PersoonPanel.h"

class TFrmPersoon;

PersoonPanel::Controls WindowPanelControls(const TFrmPersoon& window);
PersoonPanel::LateControls WindowPanelLateControls(const TFrmPersoon& window);
