#include "platform/runtime/Shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"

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

bool HasHtmlEnding(const UnicodeString& name) {
  const UnicodeString lower = name.LowerCase();
  return lower.EndsWith(u".html") || lower.EndsWith(u".htm");
}

// The file as an absolute path without links when it is an existing HTML page; else empty. The
// target is tested too: a link may end in ".html" and point at something else.
std::string ResolvedHtmlPage(const UnicodeString& file) {
  if (!HasHtmlEnding(file) || !FileSystem::FileExists(file)) return {};
  const std::string native = FileSystem::NativePath(file);
  if (native.empty()) return {};
  char resolved[PATH_MAX];
  if (!realpath(native.c_str(), resolved)) return {};
  if (!HasHtmlEnding(UnicodeString::FromUtf8(resolved))) return {};
  return resolved;
}

// "file://" and the path with every byte outside the unreserved characters and "/" escaped, so
// that blanks and "#" or "?" in folder names stay part of the path.
std::string FileAddress(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      address += static_cast<char>(c);
      continue;
    }
    address += '%';
    address += kHex[c >> 4];
    address += kHex[c & 0x0F];
  }
  return address;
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

bool OpenHtmlPage(const UnicodeString& file) {
  const std::string path = ResolvedHtmlPage(file);
  if (path.empty()) return false;
  return Launch({"xdg-open", FileAddress(path)});
}

namespace {

// Kinds the desktop may run rather than show.
constexpr const char* kRunnableEndings[] = {".desktop", ".sh",  ".bash", ".csh", ".ksh",  ".zsh", ".py", ".pl",
                                            ".rb",      ".exe", ".bat",  ".cmd", ".com",  ".lnk", ".msi", ".jar",
                                            ".appimage", ".run", ".bin",  ".vbs", ".js",   ".ps1", ".scr"};

bool IsRunnableKind(const std::string& path) {
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ending : kRunnableEndings) {
    const size_t n = std::strlen(ending);
    if (lower.size() >= n && lower.compare(lower.size() - n, n, ending) == 0) return true;
  }
  return false;
}

// The document as an absolute path without links, when it may be opened; else empty.
std::string ResolvedDocument(const UnicodeString& file, const std::vector<UnicodeString>& folders) {
  if (file.IsEmpty() || !FileSystem::FileExists(file)) return {};
  const std::string native = FileSystem::NativePath(file);
  if (native.empty()) return {};
  char resolved[PATH_MAX];
  if (!realpath(native.c_str(), resolved)) return {};
  struct stat info {};
  if (stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || IsRunnableKind(resolved)) return {};
  const std::string path = resolved;
  // A folder that was allowed may hold a protected one (a home folder holds ~/.ssh).
  if (StandardFolders::IsProtectedPath(UnicodeString::FromUtf8(path))) return {};
  for (const UnicodeString& folder : folders) {
    const std::string root = ResolvedFolder(folder);
    if (root.empty()) continue;
    const std::string prefix = root == "/" ? root : root + "/";
    if (path.compare(0, prefix.size(), prefix) == 0) return path;
  }
  return {};
}

}  // namespace

bool IsOpenableDocument(const UnicodeString& file, const std::vector<UnicodeString>& folders) {
  return !ResolvedDocument(file, folders).empty();
}

bool OpenDocument(const UnicodeString& file, const std::vector<UnicodeString>& folders) {
  const std::string path = ResolvedDocument(file, folders);
  if (path.empty()) return false;
  return Launch({"xdg-open", FileAddress(path)});
}

namespace TestHooks {
void SetLauncher(Launcher launcher) { g_launcher.store(launcher); }
}  // namespace TestHooks

}  // namespace Shell
