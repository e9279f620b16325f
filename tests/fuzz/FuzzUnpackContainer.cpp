// Fuzz target of the tree container's unpacking: the input is the container. Whatever it holds,
// the unpacking must end (with or without success), and everything it writes must be regular files
// with plain names inside the target folder: beside the target only the container itself may lie.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/sFrmLog.h"
#include "platform/runtime/FolderFiles.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tree/StamboomContainer.h"

namespace {

namespace fs = std::filesystem;

std::string g_base;
std::string g_target;
std::string g_container;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Runs many times faster on a memory file system: TMPDIR=/dev/shm.
  g_base = fuzzscratch::Open("orvelin-fuzz-unpack");
  g_target = g_base + "/tree/inside";
  g_container = g_base + "/tree/T.orvf";
  fs::create_directories(g_base + "/tree");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(g_container, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fs::create_directory(g_target);

  StamboomRecord record;
  StamboomPacker packer(record, UnicodeString::FromUtf8(g_container), u"T", UnicodeString::FromUtf8(g_target + "/"),
                        StamboomPacker::Direction::UnPack);
  packer.Run();

  for (const auto& entry : fs::directory_iterator(g_base + "/tree")) {
    const std::string name = entry.path().filename();
    Check(name == "T.orvf" || name == "inside");
  }
  for (const auto& entry : fs::directory_iterator(g_target)) {
    Check(entry.is_regular_file() && !entry.is_symlink());
    Check(IsPlainFileName(UnicodeString::FromUtf8(entry.path().filename().string())));
  }
  fs::remove_all(g_target);
  fuzzscratch::AfterInput();
  return 0;
}
