#include "platform/runtime/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

#include "platform/runtime/FileSystem.h"

extern char** environ;

namespace Shell {

namespace {

std::atomic<TestHooks::Launcher> g_launcher{nullptr};

bool Launch(const std::vector<std::string>& argv) {
  const TestHooks::Launcher launcher = g_launcher.load();
  return launcher ? launcher(argv) : StartDetached(argv);
}

// The folder as an absolute path without links, so that the opener can never read it as an
// option and sees the folder that was checked.
std::string ResolvedFolder(const UnicodeString& folder) {
  if (folder.IsEmpty() || !FileSystem::FolderExists(folder)) return {};
  const std::string native = FileSystem::NativePath(folder);
  if (native.empty()) return {};
  char resolved[PATH_MAX];
  if (!realpath(native.c_str(), resolved)) return {};
  return resolved;
}

bool IsWebAddress(const UnicodeString& url) {
  const UnicodeString lower = url.LowerCase();
  const bool web = lower.StartsWith(u"http://") || lower.StartsWith(u"https://");
  if (!web) return false;
  // Control characters and blanks have no place in an address and could split it for a receiver.
  for (char16_t c : url.view()) {
    if (c <= u' ' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp answers only after the program has been started (or failed to start).
  const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    FileSystem::SetLastErrorCode(error);
    return false;
  }
  // Reap the child when it ends, so no zombie stays behind; nobody waits for its answer.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool OpenFolder(const UnicodeString& folder) {
  const std::string path = ResolvedFolder(folder);
  if (path.empty()) return false;
  return Launch({"xdg-open", path});
}

bool OpenUrl(const UnicodeString& url) {
  if (!IsWebAddress(url)) return false;
  return Launch({"xdg-open", url.ToUtf8()});
}

namespace TestHooks {
void SetLauncher(Launcher launcher) { g_launcher.store(launcher); }
}  // namespace TestHooks

}  // namespace Shell
