#pragma once
// One line of a person's life course. The person window fills and renders the lines together with
// its relatives computation; the person model only keeps them and empties them on a reload.
#include <cstdint>

struct Levensloop {
  uint32_t PersoonNr = 0;  // the person the line refers to

  uint32_t GetPersoonNr() const { return PersoonNr; }
};
