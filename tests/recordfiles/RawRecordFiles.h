#pragma once
// Record files decoded from their bytes alone, after the formats as they are written down, without
// the record-file classes: the check that what those classes write is what the format says.
//
// Data file: a header of five little-endian u32 (four reserved words, then the deleted-slot count),
// then slots of 4 + record size bytes, each a u32 record-information word (0 live) and the record.
#include <cstdint>
#include <string>
#include <vector>

namespace raw {

inline uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

inline std::string U32Bytes(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

struct DataSlot {
  uint32_t Info = 0;
  std::string Record;
};

struct DataFileBytes {
  uint32_t Header[5] = {};
  std::vector<DataSlot> Slots;
  std::string Tail;  // bytes after the last whole slot
};

inline DataFileBytes DecodeDataFile(const std::string& bytes, size_t recordSize) {
  DataFileBytes file;
  if (bytes.size() < 20) {
    file.Tail = bytes;
    return file;
  }
  for (int i = 0; i < 5; ++i) file.Header[i] = U32At(bytes, 4 * i);
  const size_t slotSize = 4 + recordSize;
  size_t at = 20;
  for (; at + slotSize <= bytes.size(); at += slotSize) {
    file.Slots.push_back({U32At(bytes, at), bytes.substr(at + 4, recordSize)});
  }
  file.Tail = bytes.substr(at);
  return file;
}

// A data file's bytes: the header with `deleted` as its count, then the slots.
inline std::string EncodeDataFile(const std::vector<DataSlot>& records, uint32_t deleted = 0) {
  std::string bytes(16, '\0');
  bytes += U32Bytes(deleted);
  for (const DataSlot& slot : records) bytes += U32Bytes(slot.Info) + slot.Record;
  return bytes;
}

}  // namespace raw
