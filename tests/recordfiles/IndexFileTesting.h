#pragma once
// Shared by the index-file and link-file tests: small entry types of their own, a reader of the
// raw file bytes written from the file format alone (not from the classes under test), and
// capture of the diagnostic sink and the program log.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/UnicodeString.h"
#include "tests/support/TestSupport.h"

namespace indextest {

inline UnicodeString U(const std::string& utf8) { return UnicodeString::FromUtf8(utf8); }

// ---- The raw reader -------------------------------------------------------------------------
// An index file is a 20-byte header written as zeros, then whole entries of a fixed size, back to
// back, in the index's order; all numbers little-endian.
struct RawIndex {
  bool HeaderIsZero = false;
  size_t TrailingBytes = 0;          // a part of an entry after the last whole one
  std::vector<std::string> Entries;  // the bytes of each entry
};

inline RawIndex ReadRawIndex(const std::string& bytes, size_t entrySize) {
  RawIndex raw;
  if (bytes.size() < 20) {
    raw.TrailingBytes = bytes.size();
    return raw;
  }
  raw.HeaderIsZero = bytes.compare(0, 20, std::string(20, '\0')) == 0;
  size_t at = 20;
  for (; at + entrySize <= bytes.size(); at += entrySize) raw.Entries.push_back(bytes.substr(at, entrySize));
  raw.TrailingBytes = bytes.size() - at;
  return raw;
}

inline uint32_t U32At(const std::string& entry, size_t offset) {
  const auto* b = reinterpret_cast<const unsigned char*>(entry.data() + offset);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
inline int32_t I32At(const std::string& entry, size_t offset) { return static_cast<int32_t>(U32At(entry, offset)); }

inline int16_t I16At(const std::string& entry, size_t offset) {
  const auto* b = reinterpret_cast<const unsigned char*>(entry.data() + offset);
  return static_cast<int16_t>(uint16_t(b[0]) | uint16_t(b[1]) << 8);
}

// One field of a sort order: its offset, width (2 or 4 bytes) and whether it compares as signed.
struct SortField {
  size_t Offset;
  int Width;
  bool Signed;
};

inline int64_t FieldValue(const std::string& entry, const SortField& field) {
  if (field.Width == 2) return field.Signed ? int64_t(I16At(entry, field.Offset)) : int64_t(uint16_t(I16At(entry, field.Offset)));
  return field.Signed ? int64_t(I32At(entry, field.Offset)) : int64_t(U32At(entry, field.Offset));
}

inline int CompareByFields(const std::string& a, const std::string& b, const std::vector<SortField>& fields) {
  for (const SortField& field : fields) {
    const int64_t x = FieldValue(a, field);
    const int64_t y = FieldValue(b, field);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

inline bool IsSortedBy(const RawIndex& raw, const std::vector<SortField>& fields) {
  for (size_t i = 1; i < raw.Entries.size(); ++i) {
    if (CompareByFields(raw.Entries[i - 1], raw.Entries[i], fields) > 0) return false;
  }
  return true;
}

// The order of every link file: first number (unsigned), first kind (signed), second number,
// second kind.
inline const std::vector<SortField>& LinkKeyOrder() {
  static const std::vector<SortField> order{{0, 4, false}, {4, 4, true}, {8, 4, false}, {12, 4, true}};
  return order;
}

// Every link (A, B) stands beside its mirror (B, A): the same bytes with the two 8-byte halves of
// the key exchanged. A link of an item to itself is stored twice.
inline bool EveryLinkHasItsMirror(const RawIndex& raw) {
  std::map<std::string, int> unmatched;
  for (const std::string& entry : raw.Entries) {
    std::string mirror = entry;
    mirror.replace(0, 8, entry, 8, 8);
    mirror.replace(8, 8, entry, 0, 8);
    auto found = unmatched.find(mirror);
    if (found != unmatched.end()) {
      if (--found->second == 0) unmatched.erase(found);
    } else {
      ++unmatched[entry];
    }
  }
  return unmatched.empty();
}

inline std::string Le32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// ---- Entry types of the tests ------------------------------------------------------------------

// A key and a record number, ordered by the key (like the birth index).
struct KeyEntry {
  uint32_t Key = 0;
  uint32_t RecordNr = 0;
};
static_assert(sizeof(KeyEntry) == 8);

inline int16_t Three(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
inline int16_t CompareKeyEntry(void* calls, const void* key, const void* entry) {
  if (calls) ++*static_cast<int*>(calls);
  return Three(static_cast<const KeyEntry*>(key)->Key, static_cast<const KeyEntry*>(entry)->Key);
}
inline int16_t CompareKeyPositions(void*, int i, int j, void* entries) {
  const auto* e = static_cast<const KeyEntry*>(entries);
  return Three(e[i].Key, e[j].Key);
}
inline void SwapKeyEntries(void*, int i, int j, void* entries) {
  auto* e = static_cast<KeyEntry*>(entries);
  std::swap(e[i], e[j]);
}

inline std::string KeyEntryFile(const std::vector<KeyEntry>& entries, const std::string& header = std::string(20, '\0')) {
  std::string bytes = header;
  for (const KeyEntry& e : entries) bytes += Le32(e.Key) + Le32(e.RecordNr);
  return bytes;
}

// Links as the link files keep them: a 16-byte key and nothing more (like the group links) ...
struct Link {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;
};
static_assert(sizeof(Link) == 16);

// ... or with words after the key and an assignment of its own that keeps bits 1-7 of the target's
// flag byte (like the material links).
struct OrderedLink {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;
  uint32_t Volgorde = 0;
  uint32_t OmschrijvingId = 0;
  uint8_t Flags = 0;
  uint8_t Padding[3] = {};

  void CopyFields(const OrderedLink& source) {
    Id1 = source.Id1;
    ObjectSoort1 = source.ObjectSoort1;
    Id2 = source.Id2;
    ObjectSoort2 = source.ObjectSoort2;
    Volgorde = source.Volgorde;
    OmschrijvingId = source.OmschrijvingId;
    Flags = static_cast<uint8_t>((Flags & 0xFE) | (source.Flags & 1));
  }
};
static_assert(sizeof(OrderedLink) == 28);

// ---- Capture ---------------------------------------------------------------------------------

// Collects what reaches the diagnostic sink while it lives.
class DiagCapture {
 public:
  DiagCapture() {
    Diag::SetSink([this](const UnicodeString& text) { texts_.push_back(text.ToUtf8()); });
  }
  ~DiagCapture() { Diag::SetSink(nullptr); }
  DiagCapture(const DiagCapture&) = delete;
  DiagCapture& operator=(const DiagCapture&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  bool Has(const std::string& text) const {
    for (const std::string& t : texts_) {
      if (t.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> texts_;
};

// The program log so far, as UTF-8.
inline std::string ProgramLog() {
  const std::string path = TFrmLog::ProgramLogPath().ToUtf8();
  if (!FileSystem::FileExists(U(path))) return std::string();
  std::string bytes = testsupport::ReadBytes(path);
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') bytes.erase(0, 2);
  return UnicodeString::FromUtf16LE(bytes).ToUtf8();
}

// Sets the exclusive-access globals for its lifetime.
class ExclusiveScope {
 public:
  explicit ExclusiveScope(uint32_t owner) {
    ExclusiveOwnerThread = owner;
    ExclusiveAccess = true;
  }
  ~ExclusiveScope() {
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
  }
  ExclusiveScope(const ExclusiveScope&) = delete;
  ExclusiveScope& operator=(const ExclusiveScope&) = delete;
};

// Whether the file has any write bit (a read-only file has none).
inline bool HasWriteBits(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace indextest
