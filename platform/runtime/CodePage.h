#pragma once
// Code pages. "ANSI" is Windows-1252 on every machine, whatever the locale, so that trees, templates
// and exchange files behave alike everywhere.
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

namespace CodePage {

// Windows-1252 bytes to text; the five unassigned bytes (81 8D 8F 90 9D) map to the C1 controls of
// the same value, as the platform did, so every byte survives a round trip.
UnicodeString FromCp1252(std::string_view bytes);
// Text to Windows-1252; a unit with no byte becomes `fallback` ('?').
std::string ToCp1252(const UnicodeString& text, char fallback = '?');
// True when every unit of `text` has a Windows-1252 byte.
bool FitsCp1252(const UnicodeString& text);

// Strict UTF-8: false on any invalid sequence (overlong forms, surrogates, truncation).
bool IsValidUtf8(std::string_view bytes);

// The byte-order mark at the start of `bytes`.
enum class Bom { None, Utf8, Utf16LE, Utf16BE };
Bom DetectBom(std::string_view bytes);
size_t BomLength(Bom bom);

// Decodes a whole file's bytes: a byte-order mark decides; without one, valid UTF-8 is UTF-8 and
// anything else is Windows-1252.
UnicodeString DecodeText(std::string_view bytes);

// The encodings text files are written in. Utf8Bom and Utf16LE start with their byte-order mark.
enum class Encoding { Ansi, Utf8, Utf8Bom, Utf16LE };

// The bytes of `text` in `encoding`, byte-order mark included.
std::string EncodeText(const UnicodeString& text, Encoding encoding);
// Decodes bytes known to be in `encoding`; a leading mark of that encoding is skipped. Invalid UTF-8
// throws EConvertError instead of being replaced, so that no text is changed unnoticed.
UnicodeString DecodeText(std::string_view bytes, Encoding encoding);

}  // namespace CodePage
