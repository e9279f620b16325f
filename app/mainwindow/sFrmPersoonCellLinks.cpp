// Links in the window's grid cells: a person's online match result, or a document in the tree's
// material folders.
#include "personeditor/CellLink.h"
#include "platform/runtime/Shell.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "tree/StamboomMatches.h"
#include "tree/TreeFolderAccess.h"

void TFrmPersoon::GrdAnchorClick(TObject*, int, int, const UnicodeString& anchor, bool& handled) {
  if (!tree_) return;
  if (const uint32_t person = CellLink::PersonNumber(anchor)) {
    // Opened only at the matching service's own https address.
    tree_->Matches().OpenOnlineZoekresultaat(person);
    return;
  }
  handled = false;
  const auto folders = TreeFolderAccess::ReadableFolders(*tree_);
  const std::array<UnicodeString, 4> aliases = {folders[1], folders[2], folders[3], folders[4]};
  const UnicodeString path = CellLink::ExpandPlaceholders(anchor, folders[0], aliases);
  // A name from the tree's data may point anywhere: only an existing document inside the tree's
  // material folders is opened, never a program or launcher.
  if (!Shell::OpenDocument(path, CellLink::Folders(folders[0], aliases)))
    Stamboom::Log(u"Bestand niet geopend: " + path);
}
