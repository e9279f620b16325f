// The File menu's tree finder.
#include "platform/widgets/Application.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/dialogs/sFrmZoeker.h"
#include "app/mainwindow/sFrmPersoon.h"

void TFrmPersoon::ActBestandZoekStambomenExecute(TObject*) {
  auto* finder = CreateForm<TFrmZoeker>(
      Application, stamboom, [this](const UnicodeString& path) { TreeCommands().OpenBestand(path, true); },
      [this] { return stamboom; });
  finder->Show();
}
