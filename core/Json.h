#pragma once
// Fragments of JSON text for the request bodies of the online matching service: each function answers
// one fragment and the caller joins them in order. `comma` appends a "," (more items follow at the same
// level). Keys are written as given; string values are escaped.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

UnicodeString JsonObjectBegin();
UnicodeString JsonObjectEnd(bool comma);
// "key" : [
UnicodeString JsonArrayBegin(const UnicodeString& key);
UnicodeString JsonArrayEnd(bool comma);
// "key" : "value"
UnicodeString JsonStringPair(const UnicodeString& key, const UnicodeString& value, bool comma);
// "key" : -12
UnicodeString JsonIntPair(const UnicodeString& key, int64_t value, bool comma);
// A backslash before every double quote and backslash; control characters as \n, \r, \t or \u00XX,
// so that the text stays valid JSON. Everything else is copied unchanged.
UnicodeString JsonEscape(const UnicodeString& text);

// The two-letter code of the user-interface language: that of the loaded translation table.
UnicodeString GetLanguageCode();
// The code of a translation table's language number; "NL" for any number without one.
UnicodeString LanguageCode(uint32_t languageNumber);
