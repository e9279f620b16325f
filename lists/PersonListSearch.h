#pragma once
// The search of the person list: the record that the texts of the search fields describe (its
// place in the sorted view is the row to go to), and the count of the persons that share the
// found person's value of the first field's kind.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

struct SearchText {
  int kind = 0;
  UnicodeString text;
};

struct SearchKey {
  PERSOON_REC record;
  bool digitsRefused = false;  // a number field held something else than digits
};

SearchKey BuildSearchKey(Stamboom& tree, const std::vector<SearchText>& fields);

// "Aantal met naam Jansen: 3"; empty for the kinds that count nothing. The view is sorted, so the
// equal values stand together: the walk stops at the first unequal value.
UnicodeString CountEqualValues(Stamboom& tree, int position, int kind);
