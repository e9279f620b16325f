#include "tree/StamboomRecord.h"

#include <cstring>

#include "platform/runtime/FolderFiles.h"

TreeGuid TreeGuid::Generate() {
  TreeGuid guid;
  // The identifier names the tree towards the online service: it comes from the random source,
  // never from the clock.
  RandomBytes(&guid, sizeof guid);
  guid.Data3 = static_cast<uint16_t>((guid.Data3 & 0x0FFF) | 0x4000);
  guid.Data4[0] = static_cast<uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
  return guid;
}

StamboomRecord StamboomRecord::NewTree() {
  StamboomRecord record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  record.Magic = StamboomMagic::Huidig;
  record.Guid = TreeGuid::Generate();
  return record;
}
