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

}  // namespace treefilespace
