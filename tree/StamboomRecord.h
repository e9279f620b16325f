#pragma once
// The tree record: the 1956 bytes at the start of every tree container, kept whole in the open tree.
// It carries the format magic, the tree's identifier, the build kind and version of the last save,
// the person-list sort order, the person count and, in memory only, whether the tree has unsaved
// changes. The fields of older trees' settings and the reserved bytes are kept exactly as read.
#include <cstddef>
#include <cstdint>

#include "recordfiles/RecordLayout.h"

namespace StamboomMagic {
// Format magics: the current format, and the thresholds of the older generations.
inline constexpr uint32_t Huidig = 0x7E3C1700;      // member names in UTF-16; a source data file
inline constexpr uint32_t Matches = 0x7E3C1600;     // match files present from here on
inline constexpr uint32_t Groepen = 0x7E3C1360;     // group files present from here on
inline constexpr uint32_t LaatsteOud = 0x7E3C1350;  // up to here: too old to convert
inline constexpr uint32_t Laagste = 0x0007E3C1;     // below: not a tree container
}  // namespace StamboomMagic

// Bits of `BuildFlags`.
namespace StamboomBuild {
inline constexpr uint32_t TestBuild = 0x1;
inline constexpr uint32_t ReleaseCandidate = 0x2;
}  // namespace StamboomBuild

// The tree's identifier, laid out as the platform's GUID.
struct TreeGuid {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  // Data4 is not looked at: an identifier counts as missing when the first three parts are zero.
  bool IsMissing() const { return Data1 == 0 && Data2 == 0 && Data3 == 0; }
  // A new random (version 4) identifier from the system's random source; throws when it has none.
  static TreeGuid Generate();
};

struct StamboomRecord {
  static constexpr size_t kSize = 1956;
  static constexpr size_t kTextSize = 256;

  uint32_t Magic = 0;                   // 0
  uint32_t ConversionValue = 0;         // 4: carried over from an older tree; preserved
  uint8_t Reserved8[16] = {};           // 8
  TreeGuid Guid;                        // 24
  uint8_t Reserved40[96] = {};          // 40
  int32_t MaxMainScreen = 3;            // 136: older trees' setting
  int32_t MaxRelationScreen = 0;        // 140: older trees' setting
  char Reserved144[252] = {};           // 144: 8-bit text, empty
  char Alias1[kTextSize] = {};          // 396: older trees' setting "Orvelin1"
  char Reserved652[kTextSize] = {};     // 652: 8-bit text, empty
  uint32_t BuildFlags = 0;              // 908: StamboomBuild bits of the last save
  uint32_t Reference = 0;               // 912: older trees' reference person
  uint32_t Version = 0;                 // 916: packed version of the program that last packed the tree
  uint32_t SortOrder = 0;               // 920: person-list sort order plus one; 0 = not stored
  char MaterialFolder[kTextSize] = {};  // 924: older trees' material folder
  uint32_t PersonCount = 0;             // 1180: persons when last packed
  uint32_t Modified = 0;                // 1184: in memory: nonzero while the tree has unsaved changes
  char Alias2[kTextSize] = {};          // 1188
  char Alias3[kTextSize] = {};          // 1444
  char Alias4[kTextSize] = {};          // 1700

  // Every byte zero but the older trees' main-screen setting, which starts at 3.
  StamboomRecord() = default;

  // A new tree's record: every byte zero, the current magic and a new identifier.
  static StamboomRecord NewTree();
};

static_assert(recordlayout::IsStoredRecord<TreeGuid, 16>);
static_assert(recordlayout::IsStoredRecord<StamboomRecord, StamboomRecord::kSize>);
static_assert(offsetof(StamboomRecord, ConversionValue) == 4);
static_assert(offsetof(StamboomRecord, Guid) == 24);
static_assert(offsetof(StamboomRecord, MaxMainScreen) == 136);
static_assert(offsetof(StamboomRecord, MaxRelationScreen) == 140);
static_assert(offsetof(StamboomRecord, Reserved144) == 144);
static_assert(offsetof(StamboomRecord, Alias1) == 396);
static_assert(offsetof(StamboomRecord, Reserved652) == 652);
static_assert(offsetof(StamboomRecord, BuildFlags) == 908);
static_assert(offsetof(StamboomRecord, Reference) == 912);
static_assert(offsetof(StamboomRecord, Version) == 916);
static_assert(offsetof(StamboomRecord, SortOrder) == 920);
static_assert(offsetof(StamboomRecord, MaterialFolder) == 924);
static_assert(offsetof(StamboomRecord, PersonCount) == 1180);
static_assert(offsetof(StamboomRecord, Modified) == 1184);
static_assert(offsetof(StamboomRecord, Alias2) == 1188);
static_assert(offsetof(StamboomRecord, Alias3) == 1444);
static_assert(offsetof(StamboomRecord, Alias4) == 1700);
