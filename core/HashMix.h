#pragma once
// The multiplicative (Fibonacci) mix of the hash tables: the product's high bits depend on every bit
// of the input, where its low bits, like those of many hashes, depend on the input's low bits alone.
#include <cstdint>

// The whole product; a table with 2^n slots takes its top n bits.
inline uint64_t Mix64(uint64_t x) { return x * 0x9E3779B97F4A7C15ull; }

// The high half of the product.
inline uint32_t MixHigh32(uint64_t x) { return static_cast<uint32_t>(Mix64(x) >> 32); }
