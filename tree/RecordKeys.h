#pragma once
// The number each kind of record is found by (format rule RecordKeys): never 0 in a live record, so
// a live slot that holds 0 there is a page of zeros, not a record.
#include <cstdint>

#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsMatch.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"

inline uint32_t RecordKey(const PERSOON& r) { return r.Number; }
inline uint32_t RecordKey(const GEBOORTE& r) { return r.PersonNumber; }
inline uint32_t RecordKey(const OVERLIJDEN& r) { return r.PersonNumber; }
inline uint32_t RecordKey(const HUWELIJK& r) { return r.RelationId; }
inline uint32_t RecordKey(const FEIT& r) { return r.Number; }
inline uint32_t RecordKey(const BRON& r) { return r.Number; }
inline uint32_t RecordKey(const ARCHIVE& r) { return r.Number; }
inline uint32_t RecordKey(const GROEP& r) { return r.Number; }
inline uint32_t RecordKey(const Conditie<char16_t>& r) { return r.Nummer; }
inline uint32_t RecordKey(const MyHeritageMatch& r) { return r.Persoon; }
inline uint32_t RecordKey(const MyHeritageValueAdd& r) { return r.Persoon; }

// The key of an index entry: the RecordKey of the record in the slot it names.
inline uint32_t IndexKey(const GEBOORTE_IDX& e) { return e.Persoon; }
inline uint32_t IndexKey(const OVERLIJDEN_IDX& e) { return e.Persoon; }
inline uint32_t IndexKey(const HUWELIJK_IDX& e) { return e.HuwelijkId; }
inline uint32_t IndexKey(const GROEP_IDX& e) { return e.Groep; }
inline uint32_t IndexKey(const CONDITIE_IDX& e) { return e.Groep; }
inline uint32_t IndexKey(const MyHeritageMatchIndex& e) { return e.Persoon; }
inline uint32_t IndexKey(const MyHeritageValueAddIndex& e) { return e.Persoon; }

// The index entry of the record in `slot`.
inline GEBOORTE_IDX IndexEntryOf(const GEBOORTE& r, uint32_t slot) { return {r.PersonNumber, slot}; }
inline OVERLIJDEN_IDX IndexEntryOf(const OVERLIJDEN& r, uint32_t slot) { return {r.PersonNumber, slot}; }
inline HUWELIJK_IDX IndexEntryOf(const HUWELIJK& r, uint32_t slot) {
  HUWELIJK_IDX entry;
  entry.Partner1 = r.Partner1;
  entry.Partner2 = r.Partner2;
  entry.RecordNr = slot;
  entry.HuwelijkId = r.RelationId;
  entry.Reserve = r.RelationType;
  return entry;
}
inline GROEP_IDX IndexEntryOf(const GROEP& r, uint32_t slot) { return {r.Number, slot}; }
inline CONDITIE_IDX IndexEntryOf(const Conditie<char16_t>& r, uint32_t slot) { return {r.Nummer, slot}; }
inline MyHeritageMatchIndex IndexEntryOf(const MyHeritageMatch& r, uint32_t slot) {
  return {r.Persoon, static_cast<int32_t>(r.Soort), slot};
}
inline MyHeritageValueAddIndex IndexEntryOf(const MyHeritageValueAdd& r, uint32_t slot) {
  return {r.Persoon, static_cast<int32_t>(r.Soort), r.MatchType, slot};
}
