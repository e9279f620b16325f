/*
 * Gives tests numbered scratch folders below g_home, whole-file reads and writes that throw on
 * failure, and a way to run code in a forked child. g_home must be set before the first
 * ScratchFolder call.
 */
#include "tests/support/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string g_home;  // set by the test main

const std::string& HomeFolder() { return g_home; }

// The counter keeps repeated hints apart: two calls with "tree" as the first ones give
// "scratch-tree-1" and "scratch-tree-2".
std::string ScratchFolder(const std::string& hint) {
  static int counter = 0;
  std::filesystem::path p = std::filesystem::path(g_home) / ("scratch-" + hint + "-" + std::to_string(++counter));
  std::filesystem::create_directories(p);
  return p.string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> FolderBytes(const std::string& folder,
                                               const std::function<bool(const std::string& name)>& skip) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // An empty `skip` is tested first, because calling an empty std::function throws.
    if (entry.is_regular_file() && !(skip && skip(name))) files[name] = ReadBytes(entry.path().string());
  }
  return files;
}

// The child leaves through _exit, so it never returns into the test runner or runs the parent's
// exit handlers.
int RunInChildProcess(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    int code = 125;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for the child process");
  }
  // An exit code keeps only its low 8 bits, so a body returning 256 answers 0; a child killed by
  // signal 9 answers 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
