#pragma once
// A save's flushes on several threads whatever their size, for the scope's time: tests take the
// road of a large tree with small files.
#include <cstdint>

#include "recordfiles/RecordFileSupport.h"

namespace testsupport {

class SideBySideFlushes {
 public:
  SideBySideFlushes() : old_(RecordFileSupport::SetParallelFlushesFrom(0)) {}
  ~SideBySideFlushes() { RecordFileSupport::SetParallelFlushesFrom(old_); }
  SideBySideFlushes(const SideBySideFlushes&) = delete;
  SideBySideFlushes& operator=(const SideBySideFlushes&) = delete;

 private:
  uint64_t old_;
};

}  // namespace testsupport
