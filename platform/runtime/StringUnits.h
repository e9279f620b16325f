#pragma once
// The units of a platform string as they are held, for code that must not copy them: an output
// that writes them straight from the string, and a memo that lends a text without counting a
// reference.
#include "platform/runtime/UnicodeString.h"

// The units without the terminator that c_str() would copy a borrowed string for.
inline const char16_t* UnitsOf(const UnicodeString& text) {
  return reinterpret_cast<const char16_t*>(text.qt().constData());
}

// A string over the same units that neither copies them nor counts a reference: valid only while
// `text` lives unchanged.
inline UnicodeString BorrowedText(const UnicodeString& text) {
  return UnicodeString(QString::fromRawData(text.qt().constData(), text.qt().size()));
}
