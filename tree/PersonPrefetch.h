#pragma once
// Starting the reads of person records ahead of their use.
#include <cstddef>
#include <cstdint>

#include "recordfiles/Records.h"
#include "tree/StamboomPersonen.h"

// Starts the read of the person's stored record: a caller about to read several persons lets
// their reads from memory overlap.
inline void PrefetchPersoon(const StamboomPersonen& personen, uint32_t number) {
  const char* record = reinterpret_cast<const char*>(personen.FindPersoonInLijst(number));
  if (!record) return;
  for (size_t at = 0; at < sizeof(PERSOON_REC); at += 64) __builtin_prefetch(record + at);
}
