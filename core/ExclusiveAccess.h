#pragma once
// Exclusive access to the record files. While the file recovery or repair runs, ExclusiveAccess is
// set and its thread's id is ExclusiveOwnerThread: every other thread is then refused the guarded
// record-file operations. The program's read-only mode sets the flag with no owner (0), which
// refuses every thread. The program log reads the owner too: while a worker holds exclusive access,
// log lines stay out of the log window.
#include <atomic>
#include <cstdint>

extern std::atomic<bool> ExclusiveAccess;
extern std::atomic<uint32_t> ExclusiveOwnerThread;
