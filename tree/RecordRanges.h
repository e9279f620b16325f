#pragma once
// The stored fields with a closed set of values (format rule FieldRanges): how many of a record's
// fields hold a value outside theirs. Only fields that nothing writes outside the set are listed;
// those an import or a conversion copies as it finds them (a person's origin, a link's reliability,
// a material item's kind) are not.
#include <cstdint>

#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RecordsPerson.h"

namespace recordranges {

inline bool IsBurialKind(int value) { return value >= BegrafenisSoort::Crematie && value <= BegrafenisSoort::Onbekend; }

inline bool IsObjectKind(int32_t kind) {
  return kind == ObjectSoort::Persoon || kind == ObjectSoort::Bron || kind == ObjectSoort::Feit ||
         kind == ObjectSoort::Materiaal || kind == ObjectSoort::Groep;
}

}  // namespace recordranges

inline unsigned FieldsOutOfRange(const PERSOON& r) {
  return (r.Sex > Geslacht::Onbekend) + !recordranges::IsBurialKind(r.BurialKind);
}
inline unsigned FieldsOutOfRange(const OVERLIJDEN& r) { return !recordranges::IsBurialKind(r.BurialKind); }
inline unsigned FieldsOutOfRange(const HUWELIJK& r) { return r.RelationType > HuwelijkType::Onbekend; }
inline unsigned FieldsOutOfRange(const FEIT& r) { return r.Kind < FeitSoort::Adres || r.Kind > FeitSoort::Vermelding; }
inline unsigned FieldsOutOfRange(const RELATIE_IDX& r) {
  return r.Type < RelatieType::Geen || r.Type > RelatieType::AlsGetuigeBegrafenis;
}
// A link file's entry: both sides name a kind of record.
template <class T>
  requires requires(const T& link) { link.ObjectSoort2; }
unsigned FieldsOutOfRange(const T& link) {
  return !recordranges::IsObjectKind(link.ObjectSoort1) + !recordranges::IsObjectKind(link.ObjectSoort2);
}
