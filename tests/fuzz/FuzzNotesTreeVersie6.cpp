// Fuzz target of the version-6 notes tree reader: the input is the whole file. A load either ends
// in the reader's own exception or gives a tree; it never reads past the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/AantekeningVersie6.h"

namespace {

size_t CountNodes(const std::vector<std::unique_ptr<NotesNode>>& nodes) {
  size_t total = nodes.size();
  for (const auto& node : nodes) total += CountNodes(node->Children);
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream file;
  file.Write(data, static_cast<int64_t>(size));
  NotesTree tree;
  try {
    AantekeningVersie6::Load(tree, file);
  } catch (const Exception& e) {
    if (e.Message != u"Fout in aantekeningenbestand") __builtin_trap();
    return 0;
  }
  // A node takes at least 13 bytes of the file.
  if (CountNodes(tree.Roots()) * 13 > size) __builtin_trap();
  return 0;
}
