#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string g_home;  // set by the test main

const std::string& HomeFolder() { return g_home; }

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

}  // namespace testsupport
