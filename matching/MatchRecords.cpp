#include "matching/MatchRecords.h"

MyHeritageAccessToken& MyHeritageAccessToken::operator=(const MyHeritageAccessToken& other) {
  token_ = other.token_;
  expiry_ = other.expiry_;
  attempts_ = other.attempts_.load();
  valid_ = other.valid_;
  return *this;
}

bool MyHeritageAccessToken::SetExpiry(const objDatetime& expiry) {
  expiry_ = expiry;
  return IsValid();
}

bool MyHeritageAccessToken::IsValid() {
  // Half an hour of margin, so that a token does not run out while a request is under way. The
  // margin goes on "now" because the date arithmetic moves only complete dates after 1899.
  objDatetime margin;
  margin.AddTime(0, 30, 0, 0);
  valid_ = expiry_.Date.GetValue() != 0 && objDatetime::Compare(margin, expiry_) < 0;
  return valid_;
}

MyHeritageMatchComplete::MyHeritageMatchComplete() {
  // A result starts without dates: the parser or the processing sets them.
  Match.SetDatumTijd1(objDatetime(PackedDate(0u), objTime(0u)));
  Match.SetDatumTijd2(objDatetime(PackedDate(0u), objTime(0u)));
}

int32_t GetRecordTotal(const MyHeritageMatch& m) { return m.RecordPending + m.RecordConfirmed + m.RecordRejected; }
int32_t GetSmartTotal(const MyHeritageMatch& m) { return m.SmartPending + m.SmartConfirmed + m.SmartRejected; }
int32_t GetTotal(const MyHeritageMatch& m) { return GetRecordTotal(m) + GetSmartTotal(m); }
