#pragma once
// What other parts of the main window ask of the person panel: the relation tab filled for the
// partner selected, a tab's note image, whether the relation tab is still wanted back, and the
// completion and mark commit that the other tabs' fields share with the panel's.
#include <cstdint>

#include "platform/widgets/Keyboard.h"

class TObject;

class PersoonPanelService {
 public:
  virtual void FillTabRelatie() = 0;
  virtual void SetNoteImage(const char* tab, const char* memo) = 0;
  // Set when the relation tab was the page shown as it had to be hidden; any other choice of page
  // clears it.
  virtual void SetRelationTabWanted(bool wanted) = 0;
  virtual void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift) = 0;
  virtual void CheckClick(TObject* sender) = 0;

 protected:
  ~PersoonPanelService() = default;
};
