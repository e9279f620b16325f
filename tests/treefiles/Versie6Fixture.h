#pragma once
// A writer of version-6 tree containers for the conversion tests, from the format alone: the
// 1956-byte tree record (magic 0x7E3C1600 unless told), then members with 8-bit names
// ("file_sp.qvf", ...). Data files are a 20-byte header (the deleted count at offset 16) and slots
// of a u32 status word and the record; text lists are records of tag, id, link, length and the
// 8-bit text with its zero byte; the notes tree, group list and bookmark file have their own
// small layouts.
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/tree/ContainerDecoder.h"

namespace versie6 {

constexpr uint32_t kMagic = 0x7E3C1600;
constexpr uint32_t kTagCaseInsensitive = 0x07E3C1B0;
constexpr uint32_t kTagCaseSensitive = 0x07E3C1B1;
constexpr uint32_t kTagNext = 0x07E3C1B2;

inline void PutWord(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xFF);
}

struct Tekst {
  uint32_t Id = 0;
  uint32_t Link = 0;
  std::string Text;  // Windows-1252 bytes
};

// One text record; `tag` 0 gives the first record's tag of a case-insensitive list.
inline std::string TekstRecord(const Tekst& t, uint32_t tag) {
  std::string out;
  PutWord(out, tag);
  PutWord(out, t.Id);
  PutWord(out, t.Link);
  PutWord(out, uint32_t(t.Text.size() + 1));
  out += t.Text;
  out += '\0';
  return out;
}

inline std::string Tekstlijst(const std::vector<Tekst>& texts, uint32_t firstTag = kTagCaseInsensitive) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) out += TekstRecord(texts[i], i == 0 ? firstTag : kTagNext);
  return out;
}

template <class T>
std::string DataBestand(const std::vector<T>& records, const std::set<size_t>& deleted = {}) {
  std::string out(20, '\0');
  const uint32_t count = uint32_t(deleted.size());
  std::memcpy(out.data() + 16, &count, 4);
  for (size_t i = 0; i < records.size(); ++i) {
    PutWord(out, deleted.count(i) ? 1u : 0u);
    out.append(reinterpret_cast<const char*>(&records[i]), sizeof(T));
  }
  return out;
}

struct Notitie {
  std::string Title;
  uint32_t Note = 0;
  bool Expanded = false;
  std::vector<Notitie> Children;
};

inline void PutNode(std::string& out, const Notitie& node) {
  PutWord(out, uint32_t(node.Title.size()));
  out += node.Title;
  PutWord(out, node.Note);
  PutWord(out, uint32_t(node.Children.size()));
  out += char(node.Expanded ? 1 : 0);
  for (const Notitie& child : node.Children) PutNode(out, child);
}

inline std::string Notities(const std::vector<Notitie>& roots) {
  std::string out;
  PutWord(out, uint32_t(roots.size()));
  for (const Notitie& root : roots) PutNode(out, root);
  return out;
}

struct GroepBlok {
  uint32_t Groep = 0;
  std::vector<uint32_t> Leden;
  uint32_t Tag = kTagNext;
};

inline std::string Groeplijst(const std::vector<GroepBlok>& blocks) {
  std::string out;
  for (const GroepBlok& b : blocks) {
    PutWord(out, b.Tag);
    PutWord(out, b.Groep);
    PutWord(out, uint32_t(b.Leden.size()));
    for (uint32_t lid : b.Leden) PutWord(out, lid);
  }
  return out;
}

inline std::string Bladwijzers(const std::vector<uint32_t>& personen, uint32_t count) {
  std::string out;
  PutWord(out, count);
  for (uint32_t p : personen) PutWord(out, p);
  return out;
}

// The container: members by code ("sp" is stored as "file_sp.qvf").
class Boom {
 public:
  Boom() : record_(testcontainer::RecordWithMagic(kMagic)) {}

  void SetWord(size_t offset, uint32_t value) { std::memcpy(record_.data() + offset, &value, 4); }
  // An 8-bit text field of 256 bytes; longer texts fill it without a zero byte.
  void SetText(size_t offset, const std::string& text) {
    std::memset(record_.data() + offset, 0, 256);
    std::memcpy(record_.data() + offset, text.data(), std::min<size_t>(text.size(), 256));
  }
  void Set(const std::string& code, const std::string& bytes) { members_[code] = bytes; }
  void Remove(const std::string& code) { members_.erase(code); }
  std::string Bytes() const {
    std::vector<testcontainer::Member> members;
    for (const auto& [code, bytes] : members_) {
      const std::string name = "file_" + code + ".qvf";
      members.push_back({std::u16string(name.begin(), name.end()), bytes});
    }
    return testcontainer::Encode(record_, members, false);
  }
  std::string Write(const std::string& path) const {
    testsupport::WriteBytes(path, Bytes());
    return path;
  }

 private:
  std::string record_;
  std::map<std::string, std::string> members_;
};

}  // namespace versie6
