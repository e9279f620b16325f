/*
 * Shifts the bits in one at a time: 1, 0, 1 gives 5.
 */
#include "core/Bitset.h"

int64_t objBitset::ToNumber() const {
  uint64_t n = 0;
  for (bool bit : bits_) n = (n << 1) | (bit ? 1u : 0u);
  return static_cast<int64_t>(n);
}
