/*
 * Appends a report to a file when one of kSignals strikes, then lets the process end by that same
 * signal. Install and RegisterThreadName fill fixed static storage in normal running;
 * OnFatalSignal works from that storage, because the signal may have interrupted an allocation or
 * a held lock.
 */
#include "platform/runtime/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>


namespace CrashHandler {

namespace {

constexpr int kMaxThreads = 64;
constexpr int kNameLength = 48;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct ThreadName {
  // 0 while the slot's name is not yet complete; WriteThreads skips such a slot.
  std::atomic<uint32_t> id{0};
  char name[kNameLength] = {};
};

ThreadName g_names[kMaxThreads];
std::atomic<int> g_nameCount{0};
char g_crashFile[4096] = {};
std::atomic<bool> g_installed{false};

// Only async-signal-safe calls below this line: write, open, close, backtrace_symbols_fd.
void WriteText(int fd, const char* text) {
  size_t length = std::strlen(text);
  while (length > 0) {
    // write may take fewer bytes than asked, so the rest is tried again; an error gives up on this
    // text.
    const ssize_t written = write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void WriteNumber(int fd, uint32_t value) {
  char digits[16];
  int i = 15;
  digits[i] = '\0';
  // Digits are filled in from the right, and the loop runs once even for 0, so "0" is written. A
  // 32-bit value has at most ten digits.
  do {
    digits[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && i > 0);
  WriteText(fd, digits + i);
}

void WriteThreads(int fd, uint32_t crashed) {
  // The counter keeps rising when registrations exceed the table, so it is capped here.
  const int count = g_nameCount.load() < kMaxThreads ? g_nameCount.load() : kMaxThreads;
  for (int i = 0; i < count; ++i) {
    const uint32_t id = g_names[i].id.load();
    if (id == 0) continue;
    WriteText(fd, id == crashed ? "  * " : "    ");
    WriteNumber(fd, id);
    WriteText(fd, " ");
    WriteText(fd, g_names[i].name);
    WriteText(fd, "\n");
  }
}

void OnFatalSignal(int signal) {
  const int fd = open(g_crashFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    const uint32_t thread = static_cast<uint32_t>(gettid());
    WriteText(fd, "==== Orvelin crash: signal ");
    WriteNumber(fd, static_cast<uint32_t>(signal));
    WriteText(fd, " in thread ");
    WriteNumber(fd, thread);
    WriteText(fd, "\nThreads:\n");
    WriteThreads(fd, thread);
    WriteText(fd, "Backtrace:\n");
    void* frames[64];
    const int depth = backtrace(frames, 64);
    backtrace_symbols_fd(frames, depth, fd);
    close(fd);
  }
  // The default action ends the process as the signal would have.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  // The signal is blocked while its handler runs; this one stays pending and takes effect when the
  // handler returns.
  raise(signal);
}

}  // namespace

void Install(const UnicodeString& crashFile) {
  const std::string path = crashFile.ToUtf8();
  // A path too long for the buffer leaves g_installed false, so a later call can still succeed.
  // After a successful call the first path stays.
  if (path.size() >= sizeof(g_crashFile) || g_installed.exchange(true)) return;
  std::memcpy(g_crashFile, path.c_str(), path.size() + 1);
  // backtrace() loads its unwinder on first use, which is not safe inside a signal handler.
  void* warmUp[1];
  backtrace(warmUp, 1);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool Installed() { return g_installed.load(); }

void RegisterThreadName(const char* name) {
  const int slot = g_nameCount.fetch_add(1);
  if (slot >= kMaxThreads) return;
  // Names are cut to 47 characters; the last byte stays the zero it was initialised to.
  std::strncpy(g_names[slot].name, name, kNameLength - 1);
  // Stored last, so that a nonzero id means the name is ready to read.
  g_names[slot].id.store(static_cast<uint32_t>(gettid()));
}

}  // namespace CrashHandler
