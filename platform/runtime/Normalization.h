#pragma once
// Unicode canonical normalisation: composed (NFC) and decomposed (NFD) forms of a text.
#include "platform/runtime/UnicodeString.h"

namespace Normalization {

// Canonical composition: a base letter followed by combining marks becomes the precomposed
// character where Unicode has one.
UnicodeString Composed(const UnicodeString& text);
// Canonical decomposition: every precomposed character becomes its base and combining marks.
UnicodeString Decomposed(const UnicodeString& text);
// True for a combining mark (a character of a non-zero combining class).
bool IsCombining(char16_t unit);

}  // namespace Normalization
