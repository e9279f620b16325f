#pragma once
// What the relatives grids ask of the window: going to a person, the rebuild after a change, the
// person's fields filled for the partner selected, and the window's handler of links in cells.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class TObject;

class PersoonRelativeGridsHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  // The person's fields, filled from the person as it is now.
  virtual void FillFields() = 0;
  // A link in a cell: a person's online match, or a document of the tree's material folders.
  virtual void AnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) = 0;

 protected:
  ~PersoonRelativeGridsHost() = default;
};
