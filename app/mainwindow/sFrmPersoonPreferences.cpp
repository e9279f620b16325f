// The main window's preferences command and its part in applying changed settings.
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
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonNavigation.h"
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
void TFrmPersoon::ActBestandInstellingenExecute(TObject*) { ExecuteVoorkeuren(this); }

void TFrmPersoon::ConnectPreferences() {
  TVoorkeuren::ApplySettings = [this](int fontSize, bool browserChanged) {
    ApplySettings(fontSize, browserChanged, true);
  };
}

void TFrmPersoon::ApplySettings(int previousFontSize, bool, bool refresh) {
  // A new font size takes effect through a restart, once the tree has been closed with its questions.
  if (nsOrvelinSettings::PreferencesMain.FontSize != previousFontSize && CloseStamboom(true, false)) {
    if (Application) Application->SetTitle(u"Orvelin");
    Shell::StartDetached({Environment::ExecutablePath().ToUtf8()});
    if (Application) Application->Terminate();
    return;
  }
  Navigation().UpdateHints();
  if (auto* online = Comp<TTabSheet>("TabOnlineInformatie")) {
    online->SetTabVisible(nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices &&
                          nsOrvelin::HiddenSwitchActive);
  }
  ShellCommands().MenuTaalClick(nullptr);
  if (stamboom && nsOrvelin::OpenWindows.Get(kPersonListKind) && SortsByPreferenceColumn()) {
    stamboom->Personen().SortPersonenLijst();
  }
  if (stamboom) stamboom->Groepen().MarkPrivacyGroepen();
  SizeProfileButton();
  // The browser mode was a registry value of the original platform; the embedded view here has none.
  if (refresh) {
    CommitAndRefresh(true, true, 1);
    SplitLeftRightMoved(this);
  } else {
    UpdateInterface();
  }
}
