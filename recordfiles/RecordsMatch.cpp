#include "recordfiles/RecordsMatch.h"

namespace {

// The request id is compared as text, apart from the other bytes.
constexpr auto kMatchMask = recordlayout::CompareMask<sizeof(MyHeritageMatch)>(
    {recordlayout::IgnoreBytes(offsetof(MyHeritageMatch, RequestId), MyHeritageMatch::RequestIdSize)});

}  // namespace

MyHeritageMatch::MyHeritageMatch() {
  const objDatetime now;
  SetDatumTijd1(now);
  SetDatumTijd2(now);
}

bool MyHeritageMatch::operator==(const MyHeritageMatch& other) const {
  return recordlayout::EqualZeroEnded(RequestId, other.RequestId, RequestIdSize) &&
         recordlayout::EqualUnderMask(*this, other, kMatchMask);
}
