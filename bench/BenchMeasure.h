#pragma once
// The measures the benchmark programs print: the seconds since a point in time, the processor time
// and the peak memory of the process.
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time of the process so far: beside the seconds on the clock, a figure that other
// work on a shared machine disturbs less.
inline double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The peak resident memory since the last call (the first call: since the start), in megabytes.
// Linux resets the peak through clear_refs; where it cannot, the peak of the whole process stands.
inline long PhasePeakMegabytes() {
  long peak = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6) / 1024;
    }
    std::fclose(status);
  }
  if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", reset);
    std::fclose(reset);
  }
  return peak >= 0 ? peak : PeakMegabytes();
}

// The resident memory now, in megabytes.
inline long CurrentMegabytes() {
  long current = 0;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::strncmp(line, "VmRSS:", 6) == 0) current = std::atol(line + 6) / 1024;
    }
    std::fclose(status);
  }
  return current;
}

}  // namespace bench
