#include "recordfiles/AantekeningVersie6.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/RecordFileSupport.h"

namespace AantekeningVersie6 {

namespace {

// A node without title or children: length, note id, child count and flag.
constexpr int64_t kSmallestNode = 13;
// Deeper trees are damaged files; the walk keeps one entry per level.
constexpr size_t kMaxDepth = 10000;

[[noreturn]] void Corrupt() { throw Exception(u"Fout in aantekeningenbestand"); }

int64_t BytesLeft(TStream& file) { return file.Size() - file.Position(); }

void ReadExactly(TStream& file, void* buffer, int64_t count) {
  if (file.Read(buffer, count) != count) Corrupt();
}

uint32_t ReadWord(TStream& file) {
  uint32_t value = 0;
  ReadExactly(file, &value, sizeof value);
  return value;
}

// A node whose children are still to be read.
struct Open {
  ITreeNodes::Node Node;
  uint32_t ChildrenLeft;
  bool Expanded;
};

Open ReadFields(ITreeNodes& tree, ITreeNodes::Node node, TStream& file) {
  const uint32_t length = ReadWord(file);
  if (length > BytesLeft(file)) Corrupt();
  if (length != 0) {
    std::string title(length, '\0');
    ReadExactly(file, title.data(), length);
    tree.SetText(node, CodePage::FromCp1252(title));
  }
  tree.SetData(node, ReadWord(file));
  const uint32_t children = ReadWord(file);
  uint8_t expanded = 0;
  ReadExactly(file, &expanded, 1);
  if (children > BytesLeft(file) / kSmallestNode) Corrupt();
  return {node, children, expanded != 0};
}

}  // namespace

void LoadNode(ITreeNodes& tree, ITreeNodes::Node node, TStream& file) {
  // Depth first with a stack of its own: a deep file cannot exhaust the thread's stack.
  std::vector<Open> path;
  try {
    path.push_back(ReadFields(tree, node, file));
    while (!path.empty()) {
      Open& current = path.back();
      if (current.ChildrenLeft == 0) {
        tree.SetExpanded(current.Node, current.Expanded);
        path.pop_back();
        continue;
      }
      --current.ChildrenLeft;
      if (path.size() >= kMaxDepth) Corrupt();
      const ITreeNodes::Node child = tree.AddChild(current.Node);
      path.push_back(ReadFields(tree, child, file));
    }
  } catch (const std::exception& e) {
    // Each level whose child failed reports it on the way out, as the nested reads would.
    for (size_t level = 0; level < path.size(); ++level) Diag::SendException(u"AantekeningFile::LoadNode", e);
    throw;
  }
}

void Load(ITreeNodes& tree, TStream& file) {
  try {
    file.Seek(0, soBeginning);
    if (file.Size() == 0) return;
    ReadWord(file);  // a count that the reader never needed
    while (file.Position() < file.Size()) LoadNode(tree, tree.AddChild(nullptr), file);
  } catch (const std::exception& e) {
    Diag::SendException(u"AantekeningFile::Load", e);
    throw;
  }
}

void Load(ITreeNodes& tree, const UnicodeString& fileName) {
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
  RecordFileSupport::SetAttributes(fileName, RecordFileSupport::kReadOnly);
  Load(tree, file);
}

}  // namespace AantekeningVersie6
