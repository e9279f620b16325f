#pragma once
// The record forms that version 6 of the program wrote and the current version only reads, to
// convert an old tree: material items with their owner inline, value-adds with one-byte fields,
// and conditions with an 8-bit value text (`Conditie<char>`, RecordsGroup.h). Each converts to
// the current records field by field.
#include <cstddef>
#include <cstdint>

#include "recordfiles/RecordLayout.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsMatch.h"

// One material item of one person (data file _ma of version 6).
struct ARCHIVE_UNTIL_61 {
  uint32_t Persoon = 0;      // 0: the owner
  uint32_t TextId = 0;       // 4: the item's text in _op
  uint32_t Description = 0;  // 8
  uint8_t Flags = 0;         // 12: bit 0 publish
  uint8_t Reserved13[3] = {};
  uint32_t MediaKind = MediaSoort::Overig;  // 16
  uint32_t Volgorde = 0;                    // 20
  uint32_t RecordNr = 0;                    // 24

  explicit ARCHIVE_UNTIL_61(uint32_t persoon = 0) : Persoon(persoon) {}

  bool IsPublish() const { return recordlayout::GetBit(Flags, 0); }
};

// One value-add item (data file _mv of version 6): the four one-byte fields became words, each
// read as a signed byte.
struct MyHeritageValueAddVersie6 {
  uint32_t Persoon = 0;    // 0
  int8_t Soort = 0;        // 4
  int8_t MatchType = -1;   // 5
  int8_t Factor = 0;       // 6
  int8_t Modifier = -1;    // 7
  uint32_t ThirdWord = 0;  // 8
  uint32_t Flags = 0;      // 12: bit 0 a flag, bits 1-31 a number

  uint32_t GetPersoonNr() const { return Persoon; }
  int32_t GetSoort() const { return Soort; }
  int32_t GetCategory() const { return MatchType; }
  int32_t GetFactor() const { return Factor; }
  int32_t GetModifier() const { return Modifier; }
  uint32_t GetThirdWord() const { return ThirdWord; }
  bool GetFlag() const { return recordlayout::GetBit(Flags, 0); }
  uint32_t GetFlagNumber() const { return Flags >> 1; }
};

static_assert(recordlayout::IsStoredRecord<ARCHIVE_UNTIL_61, 28>);
static_assert(offsetof(ARCHIVE_UNTIL_61, TextId) == 4);
static_assert(offsetof(ARCHIVE_UNTIL_61, Description) == 8);
static_assert(offsetof(ARCHIVE_UNTIL_61, Flags) == 12);
static_assert(offsetof(ARCHIVE_UNTIL_61, MediaKind) == 16);
static_assert(offsetof(ARCHIVE_UNTIL_61, Volgorde) == 20);
static_assert(offsetof(ARCHIVE_UNTIL_61, RecordNr) == 24);

static_assert(recordlayout::IsStoredRecord<MyHeritageValueAddVersie6, 16>);
static_assert(offsetof(MyHeritageValueAddVersie6, Soort) == 4);
static_assert(offsetof(MyHeritageValueAddVersie6, MatchType) == 5);
static_assert(offsetof(MyHeritageValueAddVersie6, Factor) == 6);
static_assert(offsetof(MyHeritageValueAddVersie6, Modifier) == 7);
static_assert(offsetof(MyHeritageValueAddVersie6, ThirdWord) == 8);
static_assert(offsetof(MyHeritageValueAddVersie6, Flags) == 12);

// The current condition: group, person and kind; a composition's relatives part as it stands, or
// else the rule field by field with the value text in UTF-16, cut to 64 characters. The record
// number is the new tree's to set.
Conditie<char16_t> CarryOver(const Conditie<char>& old);

// The current value-add: every field, the one-byte ones sign-extended.
MyHeritageValueAdd CarryOver(const MyHeritageValueAddVersie6& old);

// The current material item and its owner link. The item's number is the one under which the
// conversion finds the item's text in the material text list.
ARCHIVE CarryOverMateriaal(const ARCHIVE_UNTIL_61& old, uint32_t materiaalNummer);
ARCHIVE_KOPPELING CarryOverKoppeling(const ARCHIVE_UNTIL_61& old, uint32_t materiaalNummer);
