/*
 * Keeps earlier field values sorted by record number, kind and field tag, so that the entries of
 * one record and kind stand together. Insert and GetHistorie both search by DataHistorieLess and
 * rely on that order. AddTekst and AddGetal store nothing, so entries enter the list through
 * Insert alone.
 */
#include "model/DataHistorie.h"

#include <algorithm>

#include "core/StringTool.h"
#include "model/fields/TagTable.h"

namespace {

constexpr unsigned kIgnoreCase = 1;

// Adapts the order to lower_bound, which compares a stored pointer with a plain search entry.
bool EntryLess(const std::unique_ptr<DataHistorie>& a, const DataHistorie& b) { return DataHistorieLess(*a, b); }

}  // namespace

DataHistorie::DataHistorie(uint32_t recordNumber, uint32_t kind, const UnicodeString& field, int32_t numberValue,
                           const UnicodeString& textValue)
    : RecordNumber(recordNumber), Kind(kind), Field(field), NumberValue(numberValue), TextValue(textValue) {}

UnicodeString DataHistorie::GetWaardeTekst() const {
  if (NumberValue != 0) return IntToStr(NumberValue);
  return TextValue;
}

UnicodeString DataHistorie::GetRegel() const {
  return PackedDate::Format(Time.Date, 0) + u" " + Time.Time.Format(3) + u": " + LookupTagLabel(Field) + u" -> " +
         GetWaardeTekst();
}

bool DataHistorieLess(const DataHistorie& a, const DataHistorie& b) {
  if (a.RecordNumber != b.RecordNumber) return a.RecordNumber < b.RecordNumber;
  if (a.Kind != b.Kind) return a.Kind < b.Kind;
  return nsStringTool::Compare(a.Field, b.Field, kIgnoreCase) < 0;
}

void DataHistorieLijst::AddTekst(uint32_t, uint32_t, const UnicodeString&, const UnicodeString&) {}

void DataHistorieLijst::AddGetal(uint32_t, uint32_t, const UnicodeString&, int32_t) {}

void DataHistorieLijst::Insert(const DataHistorie& entry) {
  // upper_bound places an entry after those with an equal key, so entries for the same field stay
  // in insertion order.
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                      [](const DataHistorie& a, const std::unique_ptr<DataHistorie>& b) {
                                        return DataHistorieLess(a, *b);
                                      });
  entries_.insert(place, std::make_unique<DataHistorie>(entry));
}

void DataHistorieLijst::GetHistorie(uint32_t recordNumber, uint32_t kind, std::vector<DataHistorie>& out) const {
  // The empty field sorts before any tag, so lower_bound stops at the first entry of this record
  // and kind.
  const DataHistorie search(recordNumber, kind, UnicodeString(), 0, UnicodeString());
  for (auto it = std::lower_bound(entries_.begin(), entries_.end(), search, EntryLess); it != entries_.end(); ++it) {
    if ((*it)->RecordNumber != recordNumber || (*it)->Kind != kind) break;
    out.push_back(**it);
  }
}
