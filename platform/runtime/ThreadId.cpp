#include "platform/runtime/ThreadId.h"

#include <pthread.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {
constexpr size_t kNameBytes = 15;  // the kernel's limit, without the terminating zero

std::string KernelName(const UnicodeString& name) {
  std::string utf8 = name.ToUtf8();
  if (utf8.size() <= kNameBytes) return utf8;
  size_t cut = kNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  utf8.resize(cut);
  return utf8;
}

std::string CommPath(uint32_t threadId) { return "/proc/self/task/" + std::to_string(threadId) + "/comm"; }
}  // namespace

namespace {
// Asked once per person by privacy decisions, so the id is kept per thread. A forked child's only
// thread has a new id: the fork forgets the kept one.
thread_local uint32_t t_threadId = 0;
void ForgetThreadId() { t_threadId = 0; }
[[maybe_unused]] const bool g_forgetOnFork = pthread_atfork(nullptr, nullptr, ForgetThreadId) == 0;
}  // namespace

uint32_t CurrentThreadId() {
  if (t_threadId == 0) t_threadId = static_cast<uint32_t>(gettid());
  return t_threadId;
}

bool SetThreadName(uint32_t threadId, const UnicodeString& name) {
  const std::string kernelName = KernelName(name);
  if (threadId == CurrentThreadId()) return pthread_setname_np(pthread_self(), kernelName.c_str()) == 0;
  std::ofstream comm(CommPath(threadId));
  comm << kernelName;
  comm.flush();
  return static_cast<bool>(comm);
}

bool SetCurrentThreadName(const UnicodeString& name) { return SetThreadName(CurrentThreadId(), name); }

UnicodeString ThreadName(uint32_t threadId) {
  std::ifstream comm(CommPath(threadId));
  std::string line;
  std::getline(comm, line);
  return UnicodeString::FromUtf8(line);
}
