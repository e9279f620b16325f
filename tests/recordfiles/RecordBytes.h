#pragma once
// Byte tables for the record tests: the expected bytes of a stored record written out from the
// file layout (offset, width, value), independent of the struct declarations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace recordbytes {

using Bytes = std::vector<uint8_t>;

struct Field {
  size_t offset;
  size_t width;    // 1, 2, 4 or 8
  uint64_t value;  // written little-endian; negative values as their two's complement
};

inline Bytes Layout(size_t size, std::initializer_list<Field> fields) {
  Bytes bytes(size, 0);
  for (const Field& f : fields) {
    for (size_t i = 0; i < f.width; ++i) bytes.at(f.offset + i) = static_cast<uint8_t>(f.value >> (8 * i));
  }
  return bytes;
}

template <class T>
Bytes Of(const T& record) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

template <class T>
T From(const Bytes& bytes) {
  EXPECT_EQ(bytes.size(), sizeof(T));
  T record;
  std::memcpy(&record, bytes.data(), sizeof(T));
  return record;
}

// Bits that an equality leaves out, as (byte offset, bit mask).
using IgnoredBits = std::vector<std::pair<size_t, uint8_t>>;

// Flips every bit of `base` in turn and checks that the copy stays equal exactly for the ignored
// bits.
template <class T>
void ExpectEqualityIgnoresExactly(const T& base, std::initializer_list<IgnoredBits> ignored) {
  for (size_t offset = 0; offset < sizeof(T); ++offset) {
    uint8_t ignoredMask = 0;
    for (const IgnoredBits& part : ignored) {
      for (const auto& [o, mask] : part) {
        if (o == offset) ignoredMask |= mask;
      }
    }
    for (unsigned bit = 0; bit < 8; ++bit) {
      Bytes bytes = Of(base);
      bytes[offset] ^= static_cast<uint8_t>(1u << bit);
      const T changed = From<T>(bytes);
      const bool expectEqual = (ignoredMask >> bit) & 1u;
      EXPECT_EQ(changed == base, expectEqual) << "byte " << offset << " bit " << bit;
      EXPECT_EQ(base == changed, expectEqual) << "byte " << offset << " bit " << bit;
    }
  }
}

inline IgnoredBits WholeBytes(size_t offset, size_t count) {
  IgnoredBits bits;
  for (size_t i = 0; i < count; ++i) bits.push_back({offset + i, 0xFF});
  return bits;
}

inline IgnoredBits Bits(size_t offset, uint8_t mask) { return {{offset, mask}}; }

}  // namespace recordbytes
