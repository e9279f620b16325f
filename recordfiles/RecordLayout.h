#pragma once
// Tools shared by the stored record structs: the checks that pin a struct to its file layout, bit
// access without compiler bit-fields, comparison under a byte mask, and the zero-ended texts that a
// few records hold inline.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "platform/runtime/UnicodeString.h"

// Records are read and written as raw bytes in the order the files use.
static_assert(std::endian::native == std::endian::little, "stored record layouts need a little-endian host");

namespace recordlayout {

// A struct that a file holds byte for byte: the exact size, no hidden padding (every byte is a
// named member), and copyable as bytes.
template <class T, size_t Size>
inline constexpr bool IsStoredRecord =
    sizeof(T) ==
    Size&& std::is_trivially_copyable_v<T>&& std::is_standard_layout_v<T>&& std::has_unique_object_representations_v<T>;

template <class W>
constexpr bool GetBit(W word, unsigned bit) {
  return ((word >> bit) & 1u) != 0;
}

template <class W>
constexpr void SetBit(W& word, unsigned bit, bool on) {
  const W mask = static_cast<W>(W(1) << bit);
  word = on ? static_cast<W>(word | mask) : static_cast<W>(word & ~mask);
}

// The `width` bits of `word` that start at bit `first`.
template <class W>
constexpr unsigned GetField(W word, unsigned first, unsigned width) {
  return static_cast<unsigned>((word >> first) & ((1u << width) - 1u));
}

// Stores `value` (cut to `width` bits) there; the other bits keep their values.
template <class W>
constexpr void SetField(W& word, unsigned first, unsigned width, unsigned value) {
  const unsigned mask = ((1u << width) - 1u) << first;
  word = static_cast<W>((word & ~mask) | ((value << first) & mask));
}

// Bytes, or bits of one byte, that an equality leaves out.
struct Ignored {
  size_t offset;
  size_t count;
  uint8_t bits;
};
constexpr Ignored IgnoreBytes(size_t offset, size_t count = 1) { return {offset, count, 0xFF}; }
constexpr Ignored IgnoreBits(size_t offset, uint8_t bits) { return {offset, 1, bits}; }

// Per byte of a record, the bits that take part in its equality.
template <size_t Size>
constexpr std::array<uint8_t, Size> CompareMask(std::initializer_list<Ignored> ignored) {
  std::array<uint8_t, Size> mask{};
  mask.fill(0xFF);
  for (const Ignored& i : ignored) {
    for (size_t k = i.offset; k < i.offset + i.count; ++k) mask[k] = static_cast<uint8_t>(mask[k] & ~i.bits);
  }
  return mask;
}

bool EqualUnderMask(const void* a, const void* b, const uint8_t* mask, size_t size);

template <class T, size_t Size>
bool EqualUnderMask(const T& a, const T& b, const std::array<uint8_t, Size>& mask) {
  static_assert(sizeof(T) == Size);
  return EqualUnderMask(&a, &b, mask.data(), Size);
}

// Zero-ended 8-bit texts in a field of `capacity` bytes: equal when they agree up to and including
// their terminating zero; a field without a zero ends at its last byte, so no read leaves it.
bool EqualZeroEnded(const char* a, const char* b, size_t capacity);

// The Windows-1252 text of such a field.
UnicodeString GetAnsiText(const char* field, size_t capacity);
// Stores `text` as Windows-1252, cut to capacity - 1 characters, zero-ended; the rest of the field
// becomes 0.
void SetAnsiText(char* field, size_t capacity, const UnicodeString& text);

// A zero-ended UTF-16 text of at most `maxUnits` units.
UnicodeString GetWideText(const char16_t* field, size_t maxUnits);
// Stores at most `maxUnits` units of `text`; the rest of the `capacity`-unit field becomes 0, so
// the text is zero-ended whenever capacity exceeds maxUnits.
void SetWideText(char16_t* field, size_t capacity, size_t maxUnits, const UnicodeString& text);

}  // namespace recordlayout
