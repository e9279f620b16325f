#pragma once
// What other parts of the main window ask of the field events part: its key handler on the fact
// grid another part makes.
#include <cstdint>

#include "platform/widgets/Keyboard.h"

class TObject;

class PersoonFieldEventsService {
 public:
  virtual void GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState shift) = 0;

 protected:
  ~PersoonFieldEventsService() = default;
};
