// The main window's preferences command and its part in applying changed settings.
#include "settings/dialogs/sDlgVoorkeur.h"
#include "ui/main/sFrmPersoon.h"

// The main window opens the preferences on the page the user chose last.
void TFrmPersoon::ActBestandInstellingenExecute(TObject*) { ExecuteVoorkeuren(this); }

void TFrmPersoon::ConnectPreferences() {
  TVoorkeuren::ApplySettings = [this](int, bool) { UpdateInterface(); };
}
