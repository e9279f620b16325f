/*
 * Wraps the variables, program path and start arguments of the process as UnicodeString values.
 * One mutex guards both the C environment and the stored arguments, and callers receive copies, so
 * nothing they hold depends on the lock.
 */
#include "platform/runtime/Environment.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/runtime/Exception.h"

namespace {
// getenv and setenv are not safe against each other; every use in the program goes through here.
std::mutex g_environmentMutex;
std::vector<UnicodeString> g_arguments;
}  // namespace

namespace Environment {

UnicodeString GetVariable(const UnicodeString& name) {
  const std::string key = name.ToUtf8();
  std::lock_guard lock(g_environmentMutex);
  const char* value = std::getenv(key.c_str());
  // The text is converted while the lock is held, since a later setenv may invalidate the pointer
  // from getenv.
  return value ? UnicodeString::FromUtf8(value) : UnicodeString();
}

void SetVariable(const UnicodeString& name, const UnicodeString& value) {
  if (name.IsEmpty() || name.Pos(u"=") > 0) throw Exception("'" + name + "' is not a valid environment variable name");
  const std::string key = name.ToUtf8();
  const std::string text = value.ToUtf8();
  std::lock_guard lock(g_environmentMutex);
  if (setenv(key.c_str(), text.c_str(), 1) != 0) {
    throw Exception("Cannot set environment variable '" + name + "': " + std::strerror(errno));
  }
}

UnicodeString ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) throw Exception(UnicodeString("Cannot read the program's path: ") + std::strerror(errno));
    // readlink cuts a long path without an error, so a completely filled buffer may hold only part
    // of it. With 256 bytes, a result of 255 is accepted; 256 leads to another try with 512.
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return UnicodeString::FromUtf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

void StoreArguments(int argc, const char* const* argv) {
  std::vector<UnicodeString> arguments;
  // Stops at argc or at a null entry, whichever comes first.
  for (int i = 0; i < argc && argv[i]; ++i) arguments.push_back(UnicodeString::FromUtf8(argv[i]));
  std::lock_guard lock(g_environmentMutex);
  g_arguments = std::move(arguments);
}

std::vector<UnicodeString> Arguments() {
  std::lock_guard lock(g_environmentMutex);
  return g_arguments;
}

}  // namespace Environment
