#pragma once
// One use of a text by a person field, as the value-list window lists them.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class PersoonRegel {
 public:
  PersoonRegel(uint32_t personNumber, uint32_t fieldTagCode, const UnicodeString& text)
      : PersonNumber(personNumber), FieldTagCode(fieldTagCode), Text(text) {}

  uint32_t GetPersoonNummer() const { return PersonNumber; }

  uint32_t PersonNumber;
  uint32_t FieldTagCode;  // the report-template tag code of the field that uses the text
  UnicodeString Text;     // the person as the caller shows it
};

// Appends one line: lines stay in the order in which the search meets the uses.
inline void AddPersoonRegel(std::vector<PersoonRegel>& lines, uint32_t personNumber, uint32_t fieldTagCode,
                            const UnicodeString& text) {
  lines.emplace_back(personNumber, fieldTagCode, text);
}
