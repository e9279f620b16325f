// The main window's preferences command and its part in applying changed settings.
#include "app/mainwindow/PersoonPreferences.h"

#include <algorithm>

#include "platform/runtime/Environment.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Application.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "treefiles/TreeFileCommands.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "ui/objStyle.h"
#include "ui/sFrmVenster.h"

namespace {

constexpr uint32_t kPersonListKind = 2;
// The person-list column whose texts follow the preferences (its sort is redone after a change).
constexpr int kPreferenceColumn = 17;

bool SortsByPreferenceColumn() {
  for (int entry : nsProgrammaSettings::PersonsList.ColumnSort) {
    if (entry == 0) return false;
    if (entry - 1 == kPreferenceColumn) return true;
  }
  return false;
}

}  // namespace

// The main window opens the preferences on the page the user chose last.
void PersoonPreferences::ActBestandInstellingenExecute(TObject*) { ExecuteVoorkeuren(host_.PartOwner()); }

void PersoonPreferences::ConnectPreferences() {
  TVoorkeuren::ApplySettings = [this](int fontSize, bool browserChanged) {
    ApplySettings(fontSize, browserChanged, true);
  };
}

void PersoonPreferences::ApplySettings(int previousFontSize, bool, bool refresh) {
  // A new font size takes effect through a restart, once the tree has been closed with its questions.
  if (nsOrvelinSettings::PreferencesMain.FontSize != previousFontSize && host_.TreeCommands().CloseStamboom(true)) {
    if (Application) Application->SetTitle(u"Orvelin");
    Shell::StartDetached({Environment::ExecutablePath().ToUtf8()});
    if (Application) Application->Terminate();
    return;
  }
  navigation_.UpdateHints();
  if (TTabSheet* online = c_.OnlineTab) {
    online->SetTabVisible(nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices &&
                          nsOrvelin::HiddenSwitchActive);
  }
  shellCommands_.MenuTaalClick(nullptr);
  if (tree_ && nsOrvelin::OpenWindows.Get(kPersonListKind) && SortsByPreferenceColumn()) {
    tree_->Personen().SortPersonenLijst();
  }
  if (tree_) tree_->Groepen().MarkPrivacyGroepen();
  SizeProfileButton();
  // The browser mode was a registry value of the original platform; the embedded view here has none.
  if (refresh) {
    host_.CommitAndRefresh(true, true, 1);
    host_.LayOutPanes();
  } else {
    host_.UpdateInterface();
  }
}

void PersoonPreferences::SizeProfileButton() {
  TToolBar* bar = c_.ExtraBar;
  TToolButton* button = c_.ProfileButton;
  if (!bar || !button) return;
  if (CountSettingsProfiles() < 2) {
    button->SetStyle(tbsButton);
    button->SetDropdownMenu(nullptr);
    button->SetWidth(23);
    bar->SetWidth(54);
  } else {
    button->SetStyle(tbsDropDown);
    button->SetDropdownMenu(c_.ProfileMenu);
    button->SetWidth(38);
    bar->SetWidth(68);
  }
}
