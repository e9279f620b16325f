#pragma once
// Whether a typed date text survives being stored as a PackedDate.
#include "platform/runtime/UnicodeString.h"

namespace DateReading {

// Whether the date read from `text` holds all that the text says: false when a word is not
// understood, a part is dropped or overruled ("tussen 1820 en 1825"), or nothing is recognised.
// Blank text holds, as the empty date.
bool HoldsAsTyped(const UnicodeString& text);

// Whether `text` may be stored as a date: it holds as typed, or the person agrees to store it as
// it is read, asked with that reading. On false the field should keep the text and the focus.
bool MayStoreAsRead(const UnicodeString& text);

}  // namespace DateReading
