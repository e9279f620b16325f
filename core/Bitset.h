#pragma once
// A bit set held as a sequence of bits; the first bit is the most significant of the number it
// stands for.
#include <cstdint>
#include <initializer_list>
#include <vector>

class objBitset {
 public:
  objBitset() = default;
  objBitset(std::initializer_list<bool> bits) : bits_(bits) {}

  std::vector<bool>& Bits() { return bits_; }
  const std::vector<bool>& Bits() const { return bits_; }

  // The bits read from the first to the last; with more than 64 only the last 64 count. An empty
  // set answers 0.
  int64_t ToNumber() const;

 private:
  std::vector<bool> bits_;
};
