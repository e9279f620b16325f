#pragma once
// The change history of an open tree: which field of which record had which value before it was
// edited. It lives in memory only; a reopened tree starts with an empty history.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "platform/runtime/UnicodeString.h"

namespace HistorieSoort {
inline constexpr uint32_t Persoon = 1;
}

class DataHistorie {
 public:
  // An entry made now.
  DataHistorie(uint32_t recordNumber, uint32_t kind, const UnicodeString& field, int32_t numberValue,
               const UnicodeString& textValue);

  // The number value in signed decimal when it is not 0, else the text value.
  UnicodeString GetWaardeTekst() const;
  // "<date> <time>: <label of the field> -> <value>", the label from the tag table (a tag not in
  // it is tried without its last character; when that is not found either the label is empty).
  UnicodeString GetRegel() const;

  uint32_t RecordNumber;
  uint32_t Kind;
  objDatetime Time;
  UnicodeString Field;
  int32_t NumberValue;
  UnicodeString TextValue;
};

// Record number, then kind, then the field tag ignoring case.
bool DataHistorieLess(const DataHistorie& a, const DataHistorie& b);

class DataHistorieLijst {
 public:
  // The editor reports every changed field here. Nothing is kept: the history is not recorded.
  void AddTekst(uint32_t recordNumber, uint32_t kind, const UnicodeString& field, const UnicodeString& previous);
  void AddGetal(uint32_t recordNumber, uint32_t kind, const UnicodeString& field, int32_t previous);

  // Puts an entry at its place in the entry order.
  void Insert(const DataHistorie& entry);
  // Appends copies of every entry of the record, in entry order.
  void GetHistorie(uint32_t recordNumber, uint32_t kind, std::vector<DataHistorie>& out) const;
  size_t Count() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<DataHistorie>> entries_;
};
