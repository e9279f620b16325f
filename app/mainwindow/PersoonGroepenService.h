#pragma once
// What other parts of the main window ask of the groups part: the groups tab filled when entered,
// and its handlers on the group grids another part makes.
#include <cstdint>

#include "platform/widgets/Keyboard.h"

class TObject;

class PersoonGroepenService {
 public:
  virtual void FillTabGroepen() = 0;
  virtual void GrdGroepSelectionChanged(TObject* sender, int left, int top, int right, int bottom) = 0;
  virtual void GrdGroepPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift) = 0;

 protected:
  ~PersoonGroepenService() = default;
};
