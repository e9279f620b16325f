#pragma once
// One kinship path between two persons A and B: the Ahnentafel numbers of their common ancestor
// counted from A (up) and from B (down). The person itself is number 1, the father of n is 2n and
// the mother 2n + 1, so even numbers above 1 are men and odd ones women.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

// The generations between a person and its ancestor number n: the highest set bit (g(1) = 0, and
// 0 for 0). Integer arithmetic, so 2^k - 1 never rounds up to the next generation.
uint32_t Generatie(uint64_t number);

struct KinCode : KinCodeBase {
  uint32_t Ancestor = 0;  // person number of the common ancestor

  KinCode() = default;
  KinCode(uint64_t up, uint64_t down, uint32_t ancestor, bool full, uint32_t certainty) : Ancestor(ancestor) {
    Up = up;
    Down = down;
    Full = full ? 1 : 0;
    Certainty = certainty;
  }

  uint32_t GetAncestor() const { return Ancestor; }
  // "2", "1.04", "4.12", "8.150": the up number, then a point and the down number padded with
  // zeros to the width (two digits by default) when down is above 1.
  UnicodeString GetText() const;
};

// The text form of any code head (the cached persons' codes).
UnicodeString GetKinCodeText(const KinCodeBase& code);
