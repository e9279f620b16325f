#pragma once
// Thread ids and names. Ids are the kernel's thread ids, which fit 32 bits and are never 0, so 0
// stays free to mean "no thread" (the log's "[0x%08X]" field and the exclusive owner use them).
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

uint32_t CurrentThreadId();

// Names a thread of this process for the crash report. The kernel keeps 15 bytes of UTF-8; a longer
// name is cut there, never inside a character. Answers false when the thread does not exist.
bool SetThreadName(uint32_t threadId, const UnicodeString& name);
bool SetCurrentThreadName(const UnicodeString& name);
// The name the kernel holds for the thread; empty when it does not exist.
UnicodeString ThreadName(uint32_t threadId);
