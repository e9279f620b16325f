#pragma once
// The free-space figures of the tree commands: the minimum that a tree needs on its drive, and
// megabyte figures as the messages show them.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/runtime/UnicodeString.h"

namespace treefilespace {

// A tree is made, saved elsewhere or restored only with at least this much free beside it.
inline constexpr int64_t kMinimumFreeBytes = 5242880;

// Bytes as whole megabytes (2^20), no decimals.
inline UnicodeString Megabytes(double bytes) {
  return UnicodeString::FromUtf8(std::to_string(static_cast<int64_t>(std::llround(bytes / 1048576.0))));
}

// A file's size as the end messages show it: bytes, kB or MB (one decimal, Dutch comma).
inline UnicodeString SizeText(int64_t bytes) {
  if (bytes < 1024) return UnicodeString::FromUtf8(std::to_string(bytes < 0 ? 0 : bytes) + " bytes");
  if (bytes < 1048576) return UnicodeString::FromUtf8(std::to_string(std::llround(bytes / 1024.0)) + " kB");
  const int64_t tenths = std::llround(bytes / 104857.6);
  return UnicodeString::FromUtf8(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB");
}

enum class Verdict { Enough, Ask, Refuse };

// Saving the open tree (a container of `size` bytes) elsewhere, with `free` bytes there (-1:
// unknown): refused below its size; asked about, since it could not be opened from there, below
// twice its size or 5 MiB, and whenever the free space is unknown.
inline Verdict SaveAsSpace(int64_t free, int64_t size) {
  if (free != -1 && free < size) return Verdict::Refuse;
  if (free != -1 && free >= 2 * size && free >= kMinimumFreeBytes) return Verdict::Enough;
  return Verdict::Ask;
}

// Unpacking `needed` bytes of a backup: refused below twice that; asked about below 5 MiB; an
// unknown free space passes.
inline Verdict RestoreSpace(int64_t free, uint64_t needed) {
  if (free == -1) return Verdict::Enough;
  const double twice = 2.0 * static_cast<double>(needed);
  if (twice > static_cast<double>(free)) return Verdict::Refuse;
  return free < kMinimumFreeBytes ? Verdict::Ask : Verdict::Enough;
}

}  // namespace treefilespace
