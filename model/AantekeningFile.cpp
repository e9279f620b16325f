/*
 * Writes a tree's notes outline to its file and reads it back. Save flattens the view into bytes,
 * Load and LoadNode fill the view through NotesTreeReader, and TekstSet goes through the same file
 * only to gather note numbers. The view may be null: Save then returns false and loading does
 * nothing, while TekstSet does not need one. Save and TekstSet lift the file's read-only attribute
 * first and put it back on success and on failure alike.
 */
#include "model/AantekeningFile.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/NotesTreeReader.h"
#include "recordfiles/RecordFileSupport.h"
#include "tree/Stamboom.h"

namespace {

using NotesTreeReader::Titles;

// Takes only the note numbers of what the reader finds; titles and shape are not kept.
class NoteIdCollector final : public ITreeNodes {
 public:
  explicit NoteIdCollector(std::set<uint32_t>& ids) : ids_(ids) {}

  // The reader gets null for every node it adds, which works because the collector's setters
  // ignore their node argument.
  Node AddChild(Node) override { return nullptr; }
  void SetText(Node, const UnicodeString&) override {}
  void SetData(Node, uint32_t data) override {
    // Zero stands for a node without a note, and the set drops repeated numbers.
    if (data != 0) ids_.insert(data);
  }
  void SetExpanded(Node, bool) override {}
  int ChildCount(Node) const override { return 0; }
  Node Child(Node, int) const override { return nullptr; }
  UnicodeString Text(Node) const override { return {}; }
  uint32_t Data(Node) const override { return 0; }
  bool IsExpanded(Node) const override { return false; }

 private:
  std::set<uint32_t>& ids_;
};

// Writes the lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
void PutWord(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutNode(std::string& out, const ITreeNodes& view, ITreeNodes::Node node) {
  const std::u16string_view title = view.Text(node).view();
  // The length is in bytes, not characters. "Oma" is stored as 6, and its whole record takes 4 + 6
  // + 4 + 4 + 1 = 19 bytes.
  PutWord(out, static_cast<uint32_t>(title.size() * 2));
  for (const char16_t unit : title) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  PutWord(out, view.Data(node));
  PutWord(out, static_cast<uint32_t>(view.ChildCount(node)));
  out += view.IsExpanded(node) ? '\x01' : '\x00';
}

// The file's bytes: the node count, then every node in pre-order, which gives the nested layout.
std::string Encode(const ITreeNodes& view) {
  std::string body;
  uint32_t count = 0;
  std::vector<ITreeNodes::Node> pending;
  // Children are pushed last to first, so the first is popped first. With A (children B and C) and
  // D at the top, the order written is A, B, C, D. The null root itself is neither written nor
  // counted. An explicit stack keeps deep outlines from using up the call stack.
  for (int k = view.ChildCount(nullptr); k-- > 0;) pending.push_back(view.Child(nullptr, k));
  while (!pending.empty()) {
    const ITreeNodes::Node node = pending.back();
    pending.pop_back();
    ++count;
    PutNode(body, view, node);
    for (int k = view.ChildCount(node); k-- > 0;) pending.push_back(view.Child(node, k));
  }
  // The count is known only after the walk, so the body is built apart and put behind it.
  std::string out;
  PutWord(out, count);
  return out + body;
}

}  // namespace

AantekeningFile::AantekeningFile(const Stamboom* tree, ITreeNodes* view) : tree_(tree), view_(view) {}

UnicodeString AantekeningFile::FileName() const { return tree_->GetBasePath() + u"_at.qvf"; }

bool AantekeningFile::Save() {
  if (!view_) return false;
  const UnicodeString name = FileName();
  RecordFileSupport::SetAttributes(name, RecordFileSupport::kNormal);
  try {
    // Encoding happens inside the try as well, so a failure there also ends in false.
    FileSystem::WriteFileAtomic(name, Encode(*view_));
  } catch (const std::exception& e) {
    Diag::SendException(u"AantekeningFile::Save", e);
    FrmLog->Write(u"AantekeningFile::Save: " + RecordFileSupport::MessageOf(e));
    RecordFileSupport::SetAttributes(name, RecordFileSupport::kReadOnly);
    return false;
  }
  RecordFileSupport::SetAttributes(name, RecordFileSupport::kReadOnlyArchive);
  return true;
}

void AantekeningFile::TekstSet(std::set<uint32_t>& ids) {
  const UnicodeString name = FileName();
  RecordFileSupport::SetAttributes(name, RecordFileSupport::kNormal);
  try {
    readStream_ = std::make_unique<TMemoryStream>();
    readStream_->LoadFromFile(name);
    const int64_t size = readStream_->Size();
    // An empty file has no count and leaves ids unchanged. Otherwise the count is read only to get
    // past it; the loop below ends on the stream position.
    if (size > 0) {
      uint32_t count = 0;
      if (readStream_->Read(&count, sizeof count) != sizeof count) throw Exception(NotesTreeReader::kCorruptMessage);
    }
    while (readStream_->Position() < size) LeesTekstIdVanNode(ids);
  } catch (const std::exception& e) {
    // Numbers gathered before the error stay in ids, so a caller that catches the exception may
    // hold a partial set.
    readStream_.reset();
    RecordFileSupport::SetAttributes(name, RecordFileSupport::kReadOnly);
    Diag::SendException(u"AantekeningFile::TekstSet", e);
    throw;
  }
  readStream_.reset();
  RecordFileSupport::SetAttributes(name, RecordFileSupport::kReadOnly);
}

void AantekeningFile::LeesTekstIdVanNode(std::set<uint32_t>& ids) {
  if (!readStream_) return;
  NoteIdCollector collector(ids);
  // Each call has to move the stream forward, because the loop in TekstSet depends on its
  // position.
  NotesTreeReader::LoadNode(collector, nullptr, *readStream_, Titles::Utf16, u"AantekeningFile::LeesTekstIdVanNode");
}

void AantekeningFile::Load() {
  // Utf16 has to agree with the two-byte units that PutNode writes for titles.
  if (view_) NotesTreeReader::Load(*view_, FileName(), Titles::Utf16);
}

void AantekeningFile::LoadNode(ITreeNodes::Node node, TStream& file) {
  if (view_) NotesTreeReader::LoadNode(*view_, node, file, Titles::Utf16);
}
