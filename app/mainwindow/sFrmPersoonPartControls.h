#pragma once
// The window's controls that each part is given once they are built.
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonKeys.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonTabDebug.h"
#include "app/mainwindow/PersoonTabDiversen.h"
#include "app/mainwindow/PersoonTabFeit.h"
#include "app/mainwindow/PersoonTabRelatie.h"

class TFrmPersoon;
struct FieldEventControls;
struct LinkCommandControls;
struct WitnessControls;

// The witness grids, their pop-up menus and items.
WitnessControls WindowWitnessControls(const TFrmPersoon& window);
// The partner, children and parents grids, their pop-up menus and items.
LinkCommandControls WindowLinkCommandControls(const TFrmPersoon& window);
// The twin fields, dissolution choice, fact menu, tabs and burial-kind controls.
FieldEventControls WindowFieldEventControls(const TFrmPersoon& window);
// The relatives list's grids, their places and heads, and the relatives tab.
PersoonKinship::Controls WindowKinshipControls(const TFrmPersoon& window);
// The history menu, the bookmark tabs, the status bar and the relatives panes and grids.
PersoonNavigation::Controls WindowNavigationControls(const TFrmPersoon& window);
// The places of the grids made in code, their images, and the relatives' menus and heads.
PersoonRelativeGrids::Controls WindowRelativeGridControls(const TFrmPersoon& window);
// The person panel's: those made before the panel's own, and the relatives' panes, grids and
// result button made after them.
PersoonPanel::Controls WindowPanelControls(const TFrmPersoon& window);
PersoonPanel::LateControls WindowPanelLateControls(const TFrmPersoon& window);
// The language and tool-bar menus, the tool bars and their panel, and the donation item and timer.
PersoonShellCommands::Controls WindowShellCommandControls(const TFrmPersoon& window);
// The back button, the sex label, the photo buttons, the person pages and the note.
PersoonKeys::Controls WindowKeyControls(const TFrmPersoon& window);
// The online tab and the settings-profile button, its tool bar and menu.
PersoonPreferences::Controls WindowPreferenceControls(const TFrmPersoon& window);
// The report pop-up and menus, the facts grid and the images of the previews.
PersoonReports::Controls WindowReportControls(const TFrmPersoon& window);
// The group menus and items, the groups tab with its panels and grids, and the person's header.
PersoonGroepen::Controls WindowGroupControls(const TFrmPersoon& window);
// The chronology, material and note panels, their splitters and menu items, and the tabs.
PersoonMaterial::Controls WindowMaterialControls(const TFrmPersoon& window);
// The person's header and name prefix that place the result button, the online tab, the drop
// item and the blink timer.
OnlineResultView::Controls WindowOnlineResultControls(const TFrmPersoon& window);
// The tab "Feiten", its grid and the partners grid, once the grids are made.
PersoonTabFeitControls WindowTabFeitControls(const TFrmPersoon& window);
// The tab "Debug" of test builds.
PersoonTabDebugControls WindowTabDebugControls(const TFrmPersoon& window);
// The tab "Diversen" and the panel on it.
PersoonTabDiversenControls WindowTabDiversenControls(const TFrmPersoon& window);
// The tab "Huwelijk", the person's pages and the partner button, and the tab's sub-tabs and panels.
PersoonTabRelatieControls WindowTabRelatieControls(const TFrmPersoon& window, const PersoonPanel::Controls& panel);
