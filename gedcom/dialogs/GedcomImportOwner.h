#pragma once
// What the import dialog asks of the main window that opened it.
#include <memory>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

class GedcomImportOwner {
 public:
  virtual ~GedcomImportOwner() = default;
  // Closes the open tree, with the window's own save and backup questions; the import goes on
  // whatever the outcome. The tree object the dialog was given is gone afterwards.
  virtual void CloseStamboom() = 0;
  // Puts the path first in the list of recently opened trees.
  virtual void AddRecentFile(const UnicodeString& path) = 0;
  // The imported tree becomes the window's current tree. A new tree comes with its ownership; an
  // import into the open tree hands over the tree the window has already, and no ownership.
  virtual void SetStamboom(Stamboom* tree, std::unique_ptr<Stamboom> owned) = 0;
};
