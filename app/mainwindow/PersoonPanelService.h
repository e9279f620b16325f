#pragma once
// What other parts of the main window ask of the person panel: a tab's note image, and the
// completion and mark commit that the other tabs' fields share with the panel's.
#include <cstdint>

#include "platform/widgets/Keyboard.h"

class TObject;

class PersoonPanelService {
 public:
  virtual void SetNoteImage(const char* tab, const char* memo) = 0;
  virtual void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift) = 0;
  virtual void CheckClick(TObject* sender) = 0;

 protected:
  ~PersoonPanelService() = default;
};
