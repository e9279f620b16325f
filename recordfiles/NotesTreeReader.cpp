/*
 * Turns the bytes of a notes tree into tree nodes, in three layers that end in one node reader.
 * Loading by name brings the whole file into memory and hands that stream on; loading a stream
 * skips the leading word and starts a new top-level node until the bytes are used up. For each of
 * those a loop with its own stack reads the fixed fields, then the children. The layers share the
 * stream's position, so fields must be read in their stored order. Nodes added before a failure
 * stay in the tree.
 */
#include "recordfiles/NotesTreeReader.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/RecordFileSupport.h"

namespace NotesTreeReader {

namespace {

// A node without title or children: length, note id, child count and flag.
constexpr int64_t kSmallestNode = 13;
// Deeper trees are damaged files; the walk keeps one entry per level.
constexpr size_t kMaxDepth = 10000;

[[noreturn]] void Corrupt() { throw Exception(kCorruptMessage); }

int64_t BytesLeft(TStream& file) { return file.Size() - file.Position(); }

void ReadExactly(TStream& file, void* buffer, int64_t count) {
  if (file.Read(buffer, count) != count) Corrupt();
}

uint32_t ReadWord(TStream& file) {
  uint8_t bytes[4] = {};
  ReadExactly(file, bytes, sizeof bytes);
  // The top byte is made unsigned first: as an int, 128 or more shifted by 24 would reach the sign
  // bit.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

UnicodeString ReadTitle(TStream& file, uint32_t length, Titles titles) {
  if (length > BytesLeft(file)) Corrupt();
  if (titles == Titles::Utf16 && length % 2 != 0) Corrupt();
  std::string bytes(length, '\0');
  ReadExactly(file, bytes.data(), length);
  return titles == Titles::Utf16 ? UnicodeString::FromUtf16LE(bytes) : CodePage::FromCp1252(bytes);
}

// A node whose children are still to be read.
struct Open {
  ITreeNodes::Node Node;
  uint32_t ChildrenLeft;
  bool Expanded;
};

Open ReadFields(ITreeNodes& tree, ITreeNodes::Node node, TStream& file, Titles titles) {
  const uint32_t length = ReadWord(file);
  if (length != 0) tree.SetText(node, ReadTitle(file, length, titles));
  tree.SetData(node, ReadWord(file));
  const uint32_t children = ReadWord(file);
  uint8_t expanded = 0;
  ReadExactly(file, &expanded, 1);
  // Each child takes at least 13 bytes, so 130 bytes left allow 10 children at most; a larger
  // count ends the load before any child is added.
  if (children > BytesLeft(file) / kSmallestNode) Corrupt();
  return {node, children, expanded != 0};
}

}  // namespace

void LoadNode(ITreeNodes& tree, ITreeNodes::Node node, TStream& file, Titles titles,
              const UnicodeString& errorTitle) {
  // The open nodes, outermost first. A node joins once its own fields are read, so a failure in a
  // grandchild's fields finds two entries and is reported twice, one in the outermost node's
  // fields not at all here.
  std::vector<Open> path;
  try {
    path.push_back(ReadFields(tree, node, file, titles));
    while (!path.empty()) {
      Open& current = path.back();
      if (current.ChildrenLeft == 0) {
        // The expanded state is applied once the children exist.
        tree.SetExpanded(current.Node, current.Expanded);
        path.pop_back();
        continue;
      }
      --current.ChildrenLeft;
      if (path.size() >= kMaxDepth) Corrupt();
      const ITreeNodes::Node child = tree.AddChild(current.Node);
      // The push may move the entries of path, so current must not be used after it; its count is
      // already lowered.
      path.push_back(ReadFields(tree, child, file, titles));
    }
  } catch (const std::exception& e) {
    // Each level whose child failed reports it on the way out, as the nested reads would.
    for (size_t level = 0; level < path.size(); ++level) Diag::SendException(errorTitle, e);
    throw;
  }
}

void Load(ITreeNodes& tree, TStream& file, Titles titles, const UnicodeString& errorTitle,
          const UnicodeString& nodeErrorTitle) {
  try {
    file.Seek(0, soBeginning);
    if (file.Size() == 0) return;
    ReadWord(file);  // a count that the reader never needed
    while (file.Position() < file.Size()) LoadNode(tree, tree.AddChild(nullptr), file, titles, nodeErrorTitle);
  } catch (const std::exception& e) {
    Diag::SendException(errorTitle, e);
    throw;
  }
}

void Load(ITreeNodes& tree, const UnicodeString& fileName, Titles titles) {
  if (!FileSystem::FileExists(fileName)) return;
  RecordFileSupport::SetAttributes(fileName, RecordFileSupport::kNormal);
  TMemoryStream file;
  try {
    file.LoadFromFile(fileName);
  } catch (const std::exception& e) {
    RecordFileSupport::SetAttributes(fileName, RecordFileSupport::kReadOnly);
    Diag::SendException(u"AantekeningFile::Load", e);
    throw;
  }
  // The bytes are in memory by now, so the file is read-only again before parsing starts, whether
  // or not that succeeds.
  RecordFileSupport::SetAttributes(fileName, RecordFileSupport::kReadOnly);
  Load(tree, file, titles);
}

}  // namespace NotesTreeReader
