#pragma once
// The number each kind of record is found by (format rule RecordKeys): never 0 in a live record, so
// a live slot that holds 0 there is a page of zeros, not a record.
#include <cstdint>

#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsMatch.h"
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
