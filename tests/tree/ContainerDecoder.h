#pragma once
// A reader of tree containers for the tests, written from the format alone and sharing no code
// with the program: a 1956-byte tree record, then blocks of (u32 name length N in characters,
// the name in 2N bytes of UTF-16LE, u32 content length L, L bytes) up to the end of the file. In
// containers whose magic (the record's first word) is below 0x7E3C1700 a name has N bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testcontainer {

struct Member {
  std::u16string Name;
  std::string Bytes;
};

struct Decoded {
  bool Ok = false;  // the record is whole and the last block ends exactly at the end of the file
  std::string Record;
  std::vector<Member> Members;

  uint32_t Word(size_t offset) const {
    uint32_t value = 0;
    std::memcpy(&value, Record.data() + offset, sizeof value);
    return value;
  }
  const Member* Find(const std::u16string& name) const {
    for (const Member& m : Members) {
      if (m.Name == name) return &m;
    }
    return nullptr;
  }
};

inline bool ReadU32(const std::string& bytes, size_t& at, uint32_t& value) {
  if (bytes.size() - at < 4) return false;
  value = uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
          uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
  at += 4;
  return true;
}

inline Decoded Decode(const std::string& bytes) {
  Decoded result;
  if (bytes.size() < 1956) return result;
  result.Record = bytes.substr(0, 1956);
  const bool wide = result.Word(0) >= 0x7E3C1700u;
  size_t at = 1956;
  while (at < bytes.size()) {
    uint32_t n = 0;
    uint32_t length = 0;
    if (!ReadU32(bytes, at, n)) return result;
    const size_t nameBytes = size_t(n) * (wide ? 2 : 1);
    if (bytes.size() - at < nameBytes) return result;
    Member member;
    for (size_t i = 0; i < n; ++i) {
      member.Name += wide ? char16_t(uint8_t(bytes[at + 2 * i]) | uint8_t(bytes[at + 2 * i + 1]) << 8)
                          : char16_t(uint8_t(bytes[at + i]));
    }
    at += nameBytes;
    if (!ReadU32(bytes, at, length)) return result;
    if (bytes.size() - at < length) return result;
    member.Bytes = bytes.substr(at, length);
    at += length;
    result.Members.push_back(std::move(member));
  }
  result.Ok = true;
  return result;
}

// Builds a container: the record (padded or cut to 1956 bytes) and the blocks as given.
inline std::string Encode(std::string record, const std::vector<Member>& members, bool wide = true) {
  record.resize(1956, '\0');
  std::string out = record;
  auto word = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
  };
  for (const Member& m : members) {
    word(uint32_t(m.Name.size()));
    for (char16_t c : m.Name) {
      out += char(c & 0xFF);
      if (wide) out += char(c >> 8);
    }
    word(uint32_t(m.Bytes.size()));
    out += m.Bytes;
  }
  return out;
}

inline std::string RecordWithMagic(uint32_t magic) {
  std::string record(1956, '\0');
  std::memcpy(record.data(), &magic, sizeof magic);
  return record;
}

}  // namespace testcontainer
