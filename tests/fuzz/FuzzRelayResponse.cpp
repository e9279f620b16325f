// The matching client's answer reader on hostile input: relay envelopes and the service's JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "matching/MovarResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MyHeritageRateLimiting limits;
  movar::ProcessResult(text, 4, true, &limits);
  movar::ProcessResult(text, 5, true, &limits);
  movar::ProcessResult(text, 4, false, &limits);
  if (limits.GetWait() < 0 || limits.GetWait() > movar::kMaxWaitSeconds) __builtin_trap();
  return 0;
}
