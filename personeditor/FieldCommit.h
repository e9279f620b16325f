#pragma once
// The edit cycle of a person's field controls. A field control is a control whose name begins with
// "_": its name is its field tag. Entering one remembers its value; leaving it writes a changed
// value through the person's accessors by tag; filling sets every field from the person.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

class PersonComplete;
class TComponent;
class TObject;

namespace FieldCommit {

// The field being edited.
struct Entry {
  UnicodeString tag;
  UnicodeString text;     // text fields: the text when entered, as shown
  uint32_t value = 0;     // combo boxes: the item index; check and radio boxes: 0 or 1
  bool noFieldEntered = true;  // while set, committing does nothing
  UnicodeString acceptedDate;  // a date text the person agreed to store as the date it is read as
  bool refused = false;        // the last commit was refused by the person
  bool readOnlyTold = false;   // the person was told why the field cannot be changed
};

struct Result {
  bool changed = false;
  bool datesChanged = false;  // a date that orders the person's life events changed
  bool namesChanged = false;  // a name, date or place that the online matching compares changed
  bool refused = false;       // the person chose not to store the text as it would be stored
};

// Remembers the field `sender` (a field control, or anything else, which leaves the entry as it
// is) and clears the no-field-entered flag. True for a text field.
bool Enter(TObject* sender, Entry& entry);

// Writes the field when its value differs from the remembered one, once per entry. Nothing is
// written without a sender, while no field was entered, or when `writable` is false. A date text
// that the date cannot hold as typed is written only when the person, asked, agrees; otherwise
// the result is refused and the entry stays open.
Result Commit(TObject* sender, Entry& entry, PersonComplete& person, bool writable);

// Tells the person, once per entry, that the read-only mode keeps the field from changing.
void ExplainReadOnly(Entry& entry);

// Every field control owned by `container` (and, for the other components, by those) shows the
// person's stored value.
void Fill(TComponent* container, PersonComplete& person);

// The tags whose change reorders the life events, and those the online matching compares.
bool IsDateTag(const UnicodeString& tag);
bool IsNameTag(const UnicodeString& tag);

}  // namespace FieldCommit
