#pragma once
// The stored results of the online matching service: one match record per person and kind (data
// file _mm, found through _mmi) and the data items it can add (data file _mv, found through _mvi).
#include <cstddef>
#include <cstdint>

#include "core/DateTime.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordLayout.h"

struct MyHeritageMatch {
  static constexpr size_t RequestIdSize = 36;

  uint32_t Persoon = 0;                // 0: 0 = no record
  uint32_t Soort = 0;                  // 4: 1 for the program's own requests
  uint32_t CallDate = 0;               // 8: _MHCALLDATE, the last request
  uint32_t CallTime = 0;               // 12: _MHCALLTIME
  uint32_t NextDate = 0;               // 16: _MHNEXTDATE, the next scheduled request
  uint32_t NextTime = 0;               // 20: _MHNEXTTIME
  uint32_t LinkTextId = 0;             // 24: result-page address prefix, _mu
  char RequestId[RequestIdSize] = {};  // 28: 8-bit, zero-ended: the MD5 of the last request text
  int32_t MatchConfidence = 0;         // 64
  int32_t Count = 0;                   // 68: not 0 when the person has a result
  int32_t RecordPending = 0;           // 72
  int32_t RecordConfirmed = 0;         // 76
  int32_t RecordRejected = 0;          // 80
  int32_t RecordScore = 0;             // 84
  int32_t SmartPending = 0;            // 88
  int32_t SmartConfirmed = 0;          // 92
  int32_t SmartRejected = 0;           // 96
  int32_t SmartScore = 0;              // 100
  int32_t AllPending = 0;              // 104
  int32_t AllConfirmed = 0;            // 108
  int32_t AllRejected = 0;             // 112
  int32_t AllScore = 0;                // 116
  uint32_t Settings = 0;               // 120: bits 0-1 match type, 2-4 status filter, 5-11 minimal confidence,
                                       // bit 12 a further flag, 13-31 kept

  // Both date-time pairs hold the current date and time.
  MyHeritageMatch();

  UnicodeString GetRequestId() const { return recordlayout::GetAnsiText(RequestId, RequestIdSize); }
  void SetRequestId(const UnicodeString& id) { recordlayout::SetAnsiText(RequestId, RequestIdSize, id); }

  unsigned GetMatchType() const { return recordlayout::GetField(Settings, 0, 2); }
  // 4 pending, 2 confirmed, 1 rejected, added up.
  unsigned GetStatusFilter() const { return recordlayout::GetField(Settings, 2, 3); }
  unsigned GetMinimaleZekerheid() const { return recordlayout::GetField(Settings, 5, 7); }

  void SetDatumTijd1(const objDatetime& moment) {
    CallDate = moment.Date.GetValue();
    CallTime = moment.Time.GetValue();
  }
  void SetDatumTijd2(const objDatetime& moment) {
    NextDate = moment.Date.GetValue();
    NextTime = moment.Time.GetValue();
  }

  // Every field, the settings word bit by bit; the request id as text up to its terminating zero
  // within its 36 bytes.
  bool operator==(const MyHeritageMatch& other) const;
};

struct MyHeritageValueAdd {
  uint32_t Persoon = 0;    // 0: first index key
  uint32_t Soort = 0;      // 4: the kind of its match record, second key
  int32_t MatchType = -1;  // 8: 1 record match, 2 smart match; third key
  int32_t Factor = 0;      // 12: the data item, 1 to 17
  int32_t Modifier = -1;   // 16: 0 a new data item, otherwise an addition
  uint32_t FifthWord = 0;  // 20: kept
  uint32_t Flags = 0;      // 24: bit 0 a flag, bits 1-31 a number

  bool GetFlag() const { return recordlayout::GetBit(Flags, 0); }
  void SetFlag(bool on) { recordlayout::SetBit(Flags, 0, on); }
  uint32_t GetFlagNumber() const { return Flags >> 1; }
  void SetFlagNumber(uint32_t number) { Flags = (number << 1) | (Flags & 1u); }
};

static_assert(recordlayout::IsStoredRecord<MyHeritageMatch, 124>);
static_assert(offsetof(MyHeritageMatch, Soort) == 4);
static_assert(offsetof(MyHeritageMatch, CallDate) == 8);
static_assert(offsetof(MyHeritageMatch, CallTime) == 12);
static_assert(offsetof(MyHeritageMatch, NextDate) == 16);
static_assert(offsetof(MyHeritageMatch, NextTime) == 20);
static_assert(offsetof(MyHeritageMatch, LinkTextId) == 24);
static_assert(offsetof(MyHeritageMatch, RequestId) == 28);
static_assert(offsetof(MyHeritageMatch, MatchConfidence) == 64);
static_assert(offsetof(MyHeritageMatch, Count) == 68);
static_assert(offsetof(MyHeritageMatch, RecordPending) == 72);
static_assert(offsetof(MyHeritageMatch, RecordScore) == 84);
static_assert(offsetof(MyHeritageMatch, SmartPending) == 88);
static_assert(offsetof(MyHeritageMatch, SmartScore) == 100);
static_assert(offsetof(MyHeritageMatch, AllPending) == 104);
static_assert(offsetof(MyHeritageMatch, AllScore) == 116);
static_assert(offsetof(MyHeritageMatch, Settings) == 120);

static_assert(recordlayout::IsStoredRecord<MyHeritageValueAdd, 28>);
static_assert(offsetof(MyHeritageValueAdd, Soort) == 4);
static_assert(offsetof(MyHeritageValueAdd, MatchType) == 8);
static_assert(offsetof(MyHeritageValueAdd, Factor) == 12);
static_assert(offsetof(MyHeritageValueAdd, Modifier) == 16);
static_assert(offsetof(MyHeritageValueAdd, FifthWord) == 20);
static_assert(offsetof(MyHeritageValueAdd, Flags) == 24);
