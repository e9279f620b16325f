#include "platform/runtime/StandardFolders.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Environment.h"
#include "platform/runtime/FileSystem.h"

extern char** environ;

namespace StandardFolders {
namespace {

// Private folders get 0700, as the folder conventions ask for the user's configuration and data.
constexpr mode_t kPrivate = 0700;
constexpr mode_t kShared = 0777;  // less the umask
constexpr int kToolTimeoutMs = 5000;

UnicodeString WithoutTrailingSlash(UnicodeString path) {
  while (path.Length() > 1 && path.LastChar() == u'/') path.SetLength(path.Length() - 1);
  return path;
}

UnicodeString Join(const UnicodeString& folder, const UnicodeString& name) {
  return folder == u"/" ? u"/" + name : folder + u"/" + name;
}

// An absolute folder from the environment; empty when unset or relative (a relative value is
// invalid by the folder conventions and is ignored).
UnicodeString AbsoluteEnv(const char16_t* name) {
  const UnicodeString value = Environment::GetVariable(name);
  return value.StartsWith(u"/") ? WithoutTrailingSlash(value) : UnicodeString();
}

// A relative ORVELIN_HOME is taken from the current folder rather than ignored: ignoring it would
// put the files in the user's real folders.
UnicodeString OrvelinHome() {
  const std::string value = Environment::GetVariable(u"ORVELIN_HOME").ToUtf8();
  if (value.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(value, ec);
  return WithoutTrailingSlash(UnicodeString::FromUtf8(ec ? value : absolute.lexically_normal().string()));
}

UnicodeString HomeFolder() {
  UnicodeString home = AbsoluteEnv(u"HOME");
  if (!home.IsEmpty()) return home;
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    home = WithoutTrailingSlash(UnicodeString::FromUtf8(found->pw_dir));
  }
  return home.IsEmpty() ? UnicodeString(u"/") : home;
}

// Creates the folder and any missing parent; failures are left to the first file written there.
UnicodeString Ensure(const UnicodeString& folder, mode_t mode) {
  const std::string path = FileSystem::NativePath(folder);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return folder;
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    changing::mkdir(path.substr(0, slash).c_str(), mode);
  }
  changing::mkdir(path.c_str(), mode);
  return folder;
}

// The first line that `argv` writes to standard output, or empty when it cannot be run, fails or
// takes too long. Started with an argument vector: no shell sees the arguments.
std::string FirstOutputLine(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return {};
  }
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = true;
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return output.substr(0, output.find('\n'));
}

// The configured documents folder, or empty. Asked once for each set of the variables the tool reads.
UnicodeString ConfiguredDocumentsFolder(const UnicodeString& home) {
  static std::mutex mutex;
  static UnicodeString askedFor;
  static UnicodeString answer;
  const UnicodeString key = Environment::GetVariable(u"HOME") + u"\n" + Environment::GetVariable(u"XDG_CONFIG_HOME") +
                            u"\n" + Environment::GetVariable(u"PATH");
  std::lock_guard<std::mutex> lock(mutex);
  if (askedFor != key) {
    const UnicodeString folder = WithoutTrailingSlash(UnicodeString::FromUtf8(FirstOutputLine({"xdg-user-dir", "DOCUMENTS"})));
    const bool usable = folder.StartsWith(u"/") && folder != home && FileSystem::FolderExists(folder);
    answer = usable ? folder : UnicodeString();
    askedFor = key;
  }
  return answer;
}

}  // namespace

UnicodeString SettingsFolder() {
  const UnicodeString root = OrvelinHome();
  if (!root.IsEmpty()) return Ensure(Join(root, u"config/orvelin"), kPrivate);
  UnicodeString base = AbsoluteEnv(u"XDG_CONFIG_HOME");
  if (base.IsEmpty()) base = Join(HomeFolder(), u".config");
  return Ensure(Join(base, u"orvelin"), kPrivate);
}

UnicodeString UserDataFolder() {
  const UnicodeString root = OrvelinHome();
  if (!root.IsEmpty()) return Ensure(Join(root, u"data/orvelin"), kPrivate);
  UnicodeString base = AbsoluteEnv(u"XDG_DATA_HOME");
  if (base.IsEmpty()) base = Join(HomeFolder(), u".local/share");
  return Ensure(Join(base, u"orvelin"), kPrivate);
}

UnicodeString DocumentsFolder() {
  const UnicodeString root = OrvelinHome();
  if (!root.IsEmpty()) return Ensure(Join(root, u"Documents"), kShared);
  const UnicodeString home = HomeFolder();
  const UnicodeString configured = ConfiguredDocumentsFolder(home);
  return configured.IsEmpty() ? Ensure(Join(home, u"Documents"), kShared) : configured;
}

UnicodeString Home() {
  const UnicodeString root = OrvelinHome();
  return root.IsEmpty() ? HomeFolder() : root;
}

namespace {

// The path with links resolved as far as it exists, the rest made plain ("." and ".." undone); empty
// for a relative path, whose place depends on the working folder of the moment.
std::string ResolvedAsFarAsItExists(const UnicodeString& path) {
  return path.StartsWith(u"/") ? FileSystem::ResolvedPath(path).ToUtf8() : std::string();
}

bool IsOrBelow(const std::string& path, const std::string& folder) {
  if (folder.empty() || folder == "/") return false;
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

std::string ResolvedFolder(const UnicodeString& folder) {
  const std::string resolved = ResolvedAsFarAsItExists(folder);
  return resolved.size() > 1 && resolved.back() == '/' ? resolved.substr(0, resolved.size() - 1) : resolved;
}

// A hidden entry directly below `home` (".ssh", ".config") or anything in it.
bool InHiddenFolderOf(const std::string& path, const std::string& home) {
  if (home.empty() || home == "/" || !IsOrBelow(path, home) || path.size() <= home.size() + 1) return false;
  return path[home.size() + 1] == '.';
}

bool InSystemFolder(const std::string& path) {
  static const char* const kSystem[] = {"/bin", "/boot", "/dev",  "/etc", "/lib", "/lib32", "/lib64", "/libx32",
                                        "/opt", "/proc", "/root", "/run", "/sbin", "/srv", "/sys", "/usr", "/var",
                                        "/snap"};
  if (IsOrBelow(path, "/run/media")) return false;
  for (const char* folder : kSystem) {
    if (IsOrBelow(path, folder)) return true;
  }
  return false;
}

}  // namespace

bool IsProtectedPath(const UnicodeString& path) {
  const std::string resolved = ResolvedAsFarAsItExists(path);
  if (resolved.empty() || resolved == "/" || resolved.front() != '/') return true;
  for (const UnicodeString& own : {SettingsFolder(), UserDataFolder()}) {
    if (IsOrBelow(resolved, ResolvedFolder(own))) return true;
  }
  bool belowHome = false;
  for (const UnicodeString& home : {Home(), HomeFolder()}) {
    const std::string folder = ResolvedFolder(home);
    if (InHiddenFolderOf(resolved, folder)) return true;
    belowHome = belowHome || IsOrBelow(resolved, folder);
  }
  // A home folder below a system folder (root's own) stays the person's.
  return !belowHome && InSystemFolder(resolved);
}

bool IsOrBelowFolder(const UnicodeString& path, const UnicodeString& folder) {
  if (path.IsEmpty() || folder.IsEmpty()) return false;
  const std::string resolved = ResolvedAsFarAsItExists(path);
  const std::string root = ResolvedFolder(folder);
  return !resolved.empty() && (resolved == root || (root == "/" ? resolved.front() == '/' : IsOrBelow(resolved, root)));
}

bool MayReadThrough(const UnicodeString& path, const UnicodeString& folder) {
  if (!IsOrBelowFolder(path, folder) || ResolvedFolder(folder) == "/") return false;
  return !IsProtectedPath(path) || IsProtectedPath(folder);
}

bool IsUserDocumentFolder(const UnicodeString& folder) {
  const UnicodeString path = FileSystem::CanonicalPath(folder);
  if (path.IsEmpty() || path == u"/" || !FileSystem::FolderExists(path) || IsProtectedPath(path)) return false;
  const UnicodeString documents = FileSystem::CanonicalPath(DocumentsFolder());
  const UnicodeString home = FileSystem::CanonicalPath(Home());
  const auto below = [&](const UnicodeString& parent) {
    // A home of "/" would make every folder a user's.
    return !parent.IsEmpty() && parent != u"/" && path.StartsWith(parent + u"/");
  };
  return (!documents.IsEmpty() && documents != u"/" && path == documents) || below(documents) || below(home);
}

UnicodeString TempFolder() {
  const UnicodeString root = OrvelinHome();
  if (!root.IsEmpty()) return Ensure(Join(root, u"tmp"), kPrivate);
  const UnicodeString tmp = AbsoluteEnv(u"TMPDIR");
  return Ensure(tmp.IsEmpty() ? UnicodeString(u"/tmp") : tmp, kPrivate);
}

UnicodeString ShippedDataFolderFor(const UnicodeString& programPath) {
  // Found from the program's own place, so that a package or `cmake --install` to any prefix works
  // and a build never picks up data of some other installed version.
  const std::filesystem::path program(programPath.ToUtf8());
  const std::filesystem::path installed = (program.parent_path().parent_path() / "share" / "orvelin").lexically_normal();
  const UnicodeString folder = WithoutTrailingSlash(UnicodeString::FromUtf8(installed.string()));
  if (!programPath.IsEmpty() && FileSystem::FolderExists(folder)) return folder;
  return WithoutTrailingSlash(UnicodeString(ORVELIN_SOURCE_DATA_DIR));
}

UnicodeString ShippedDataFolder() {
  static const UnicodeString folder = ShippedDataFolderFor(Environment::ExecutablePath());
  return folder;
}

}  // namespace StandardFolders
