#pragma once
// The ANSEL character set of GEDCOM files (the ANSI/NISO library set with the GEDCOM additions), in
// both directions. ANSEL writes a combining mark before the letter it modifies; Unicode writes it
// after, and composes the pair where a precomposed character exists.
#include <cstdint>
#include <string>

#include "platform/runtime/UnicodeString.h"

namespace Ansel {

// Converts ANSEL text held one byte per unit (as an 8-bit decoding left it; the Windows-1252 units
// of the bytes 0x80-0x9F are taken back to their byte) into Unicode, in place, and answers the new
// length, never more than `length`. A base letter is never dropped; marks with no letter after them
// on their line are. Codes that ANSEL leaves undefined stay the Latin-1 character of their value.
uint32_t Decode(char16_t* text, uint32_t length);

// The ANSEL bytes of a text: ASCII as it stands, the spacing characters by their code, a letter
// with marks as the marks' codes followed by the letter; "?" for every character ANSEL cannot hold.
std::string Encode(const UnicodeString& text);

}  // namespace Ansel
