/*
 * Equality and date order of stored facts: equality takes in the whole record, while the order
 * reads only the two dates and the record number.
 */
#include "recordfiles/RecordsFacts.h"

#include "core/PackedDate.h"

namespace {

// The postcode is compared as text, apart from the other bytes.
constexpr auto kFeitMask =
    recordlayout::CompareMask<sizeof(FEIT)>({recordlayout::IgnoreBytes(offsetof(FEIT, Postcode), FEIT::PostcodeSize)});

}  // namespace

bool FEIT::operator==(const FEIT& other) const {
  return recordlayout::EqualZeroEnded(Postcode, other.Postcode, PostcodeSize) &&
         recordlayout::EqualUnderMask(*this, other, kFeitMask);
}

bool CompareFeitDatum::operator()(const FEIT& a, const FEIT& b) const {
  if (const int16_t start = PackedDate::CompareRaw(a.StartDate, b.StartDate); start != 0) return start < 0;
  if (const int16_t end = PackedDate::CompareRaw(a.EndDate, b.EndDate); end != 0) return end < 0;
  // Facts with the same dates fall back on the slot number, which keeps their order fixed.
  return a.RecordNr < b.RecordNr;
}
