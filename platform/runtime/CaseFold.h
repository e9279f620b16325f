#pragma once
// Hashing under the case rule of UnicodeString::CompareIC.
#include <cstdint>
#include <string_view>

// A hash that every two texts equal under CompareIC share (texts that differ only in case, too):
// the units after simple case folding.
uint32_t CaseFoldedHash(std::u16string_view text);
