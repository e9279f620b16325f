#pragma once
// The desktop's clipboard, for text.
#include "platform/runtime/UnicodeString.h"

// Clipboard formats the program asks about.
constexpr int CF_TEXT = 1;
constexpr int CF_UNICODETEXT = 13;

class TClipboard {
 public:
  // Whether the clipboard holds something of `format` (both text formats mean text).
  bool HasFormat(int format) const;
  UnicodeString AsText() const;
  void SetAsText(const UnicodeString& text);
  void Clear();
};

// The program's clipboard.
TClipboard& Clipboard();
