// The File menu's tree finder: a window of the main window, which its calls reach, and which goes
// with it.
#include "platform/widgets/Application.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/dialogs/sFrmStamboomZoeker.h"
#include "app/mainwindow/sFrmPersoon.h"

void TFrmPersoon::ActBestandZoekStambomenExecute(TObject*) {
  auto* finder = CreateForm<TFrmZoeker>(
      this, stamboom, [this](const UnicodeString& path) { TreeCommands().OpenBestand(path, true); },
      [this] { return stamboom; });
  finder->Show();
}
