/*
 * Carries one field control at a time through its edit, with the caller's Entry as the state kept
 * between the calls. Enter stores the control's name and value there. Commit compares the control
 * with that value, notes the old value in the tree's history, writes the new one to the person
 * under the control's name and closes the entry. A date text that the person declines leaves the
 * entry open, so that the next Commit asks again. Fill goes the other way, from the person to the
 * controls. These three choose their handling by the control's runtime type.
 */
#include "personeditor/FieldCommit.h"

#include <initializer_list>

#include "core/DateReading.h"
#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "model/DataHistorie.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"

namespace FieldCommit {

namespace {

constexpr uint32_t kPersonRecord = 1;

// Strings count from 1, so name[1] is the first character; the test for empty must come before it.
bool IsFieldName(const UnicodeString& name) { return !name.IsEmpty() && name[1] == u'_'; }

bool OneOf(const UnicodeString& tag, std::initializer_list<const char16_t*> tags) {
  for (const char16_t* t : tags)
    if (tag == UnicodeString(t)) return true;
  return false;
}

// Null when the person belongs to no tree. The note functions then do nothing, while the change
// itself is still written to the person.
DataHistorieLijst* History(PersonComplete& person) {
  return person.Tree ? person.Tree->GetDataHistorie() : nullptr;
}

// What goes into the history is the text from before the edit, as Enter stored it, not the text
// now in the control.
void NoteText(PersonComplete& person, const Entry& entry) {
  if (DataHistorieLijst* history = History(person))
    history->AddTekst(person.PersoonNr, kPersonRecord, entry.tag, entry.text);
}

// The cast turns a combo box without a selection back into -1: Enter keeps item index -1 as
// 4294967295.
void NoteNumber(PersonComplete& person, const Entry& entry) {
  if (DataHistorieLijst* history = History(person))
    history->AddGetal(person.PersoonNr, kPersonRecord, entry.tag, static_cast<int32_t>(entry.value));
}

#ifdef ORVELIN_DEVELOPER_SWITCHES
// Developer builds can be made to crash on purpose, to test the crash reports.
void CrashOnRequest(const UnicodeString& text) {
  if (text.LowerCase() == u"crash please")
    throw Exception(u"De gebruiker heeft Orvelin gevraagd om te crashen. Bij deze!");
}
#else
// Keeps the call in CommitText valid in builds without the developer switch.
void CrashOnRequest(const UnicodeString&) {}
#endif

// A number or flag field: written when its value differs from the one it had when entered.
template <class Write>
Result CommitNumber(uint32_t value, Entry& entry, PersonComplete& person, Write write) {
  Result result;
  // The old value comes from Enter and the new one from the control, both converted to unsigned in
  // the same way. An unselected combo box therefore equals itself and writes nothing.
  result.changed = value != entry.value;
  if (!result.changed) return result;
  NoteNumber(person, entry);
  write(value);
  return result;
}

// The ending is tested besides the list because each catches tags the other misses. "_BIRTDATE"
// has 9 characters, so the four from position 6 are "DATE"; "_BAPTDATE2" ends in "ATE2" and is
// found only through the list.
bool IsDateField(const UnicodeString& tag) {
  return IsDateTag(tag) || tag == u"_RELASTAR" || (tag.Length() > 4 && tag.SubString(tag.Length() - 3, 4) == u"DATE");
}

// A date text that would be stored as something else is stored only when the person agrees; the
// question names the date it is read as, as the field will show it.
bool DateAccepted(const UnicodeString& text, Entry& entry) {
  // Fields that hold no date pass without a question, and so does a date text already agreed to in
  // this entry.
  if (!IsDateField(entry.tag) || text == entry.acceptedDate) return true;
  if (!DateReading::MayStoreAsRead(text)) return false;
  entry.acceptedDate = text;
  return true;
}

// The result is refused only when the question about a date is declined; nothing has then been
// noted or written. Unchanged text returns before the question, so leaving an untouched field does
// not ask about a date that was stored earlier.
Result CommitText(const UnicodeString& text, Entry& entry, PersonComplete& person) {
  Result result;
  CrashOnRequest(text);
  if (text == entry.text) return result;
  // The question below lets other windows and fields run; what is written stays this field's.
  const Entry field = entry;
  if (!DateAccepted(text, entry)) {
    result.refused = true;
    return result;
  }
  // From here on only the copy is used: the tag and old text in the shared entry may by now belong
  // to another field.
  result.changed = true;
  NoteText(person, field);
  person.SetTekstVeld(field.tag, text);
  result.datesChanged = IsDateTag(field.tag);
  result.namesChanged = IsNameTag(field.tag);
  return result;
}

}  // namespace

void ExplainReadOnly(Entry& entry) {
  if (entry.readOnlyTold) return;
  // Set before the message opens, so that a second call while it is still showing returns at once.
  entry.readOnlyTold = true;
  ShowInformation(Tr(u"De alleen-lezen-modus staat aan (menu Extra): er kan niets gewijzigd worden."));
}

bool IsDateTag(const UnicodeString& tag) {
  return OneOf(tag, {u"_BIRTDATE", u"_RELASTAR", u"_MARLDATE", u"_MARCDATE", u"_DIVDATE", u"_DEATDATE", u"_BAPTDATE",
                     u"_BAPTDATE2", u"_BURIDATE", u"_BURIDATE2"});
}

// Some tags are also in the list of IsDateTag: a changed "_BIRTDATE" sets both datesChanged and
// namesChanged, while "_BIRTPLAC" sets only namesChanged.
bool IsNameTag(const UnicodeString& tag) {
  return OneOf(tag, {u"_SURN", u"_NAMEPREF", u"_NAMEFIRS", u"_NAMENICK", u"_BIRTDATE", u"_BAPTDATE", u"_BAPTDATE2",
                     u"_DEATDATE", u"_BURIDATE", u"_BURIDATE2", u"_BIRTPLAC", u"_BAPTPLAC", u"_BAPTPLAC2",
                     u"_DEATPLAC", u"_BURIPLAC", u"_BURIPLAC2"});
}

// Must run before Commit for the same control, since Commit ignores a control whose name is not
// the remembered tag. Text is remembered in entry.text and the state of the other controls in
// entry.value; the one that does not apply keeps its earlier content.
bool Enter(TObject* sender, Entry& entry) {
  bool textField = false;
  auto* component = dynamic_cast<TComponent*>(sender);
  // A field whose text was refused comes back with its edit still open: leaving it again compares
  // with the value it had before, and asks again.
  if (component && entry.refused && !entry.noFieldEntered && component->Name() == entry.tag)
    return dynamic_cast<TEdit*>(component) || dynamic_cast<TMemo*>(component);
  if (component) {
    if (auto* edit = dynamic_cast<TEdit*>(component)) {
      entry.text = edit->Text();
      entry.tag = edit->Name();
      textField = true;
    } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
      entry.text = memo->Text();
      entry.tag = memo->Name();
      textField = true;
    } else if (auto* label = dynamic_cast<TLabel*>(component)) {
      entry.text = label->Caption();
      entry.tag = label->Name();
    } else if (auto* combo = dynamic_cast<TComboBox*>(component)) {
      entry.value = static_cast<uint32_t>(combo->ItemIndex());
      entry.tag = combo->Name();
    } else if (auto* check = dynamic_cast<TCheckBox*>(component)) {
      entry.value = check->Checked() ? 1 : 0;
      entry.tag = check->Name();
    } else if (auto* radio = dynamic_cast<TRadioButton*>(component)) {
      entry.value = radio->Checked() ? 1 : 0;
      entry.tag = radio->Name();
    } else if (dynamic_cast<TMenuItem*>(component)) {
      // A menu item has no earlier value to compare. With 0 remembered, Commit writes the item
      // when its Tag is not 0.
      entry.value = 0;
      entry.tag = component->Name();
    }
  }
  // Also reached for a null sender or a control of another type: the flags are reset, while the
  // tag and value of the previous field remain.
  entry.noFieldEntered = false;
  entry.readOnlyTold = false;
  // A date agreed to in an earlier entry (of this field or of another person) is asked about again.
  entry.acceptedDate = UnicodeString();
  return textField;
}

Result Commit(TObject* sender, Entry& entry, PersonComplete& person, bool writable) {
  Result result;
  auto* component = dynamic_cast<TComponent*>(sender);
  // Checked before anything is read from the control. An entry that is already closed ends here,
  // so a second Commit without a new Enter neither writes nor adds to the history.
  if (!component || entry.noFieldEntered || !writable || !IsFieldName(component->Name())) return result;
  // The remembered value is that of the field entered; another control has nothing to compare.
  if (component->Name() != entry.tag) return result;
  if (auto* edit = dynamic_cast<TEdit*>(component)) {
    // Blanks around the text are not stored and do not count as a change: "Jan" with a blank typed
    // after it still equals the remembered "Jan".
    result = CommitText(edit->Text().Trim(), entry, person);
  } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
    result = CommitText(memo->Text().Trim(), entry, person);
  } else if (auto* label = dynamic_cast<TLabel*>(component)) {
    // A label cannot be typed in; its caption is compared with the one present at Enter, so the
    // caption has to be changed between the two calls.
    result.changed = label->Caption() != entry.text;
    if (result.changed) {
      NoteText(person, entry);
      person.SetTekstVeld(entry.tag, label->Caption());
      result.namesChanged = entry.tag == u"_SEX";
    }
  } else if (auto* combo = dynamic_cast<TComboBox*>(component)) {
    result = CommitNumber(static_cast<uint32_t>(combo->ItemIndex()), entry, person,
                          [&](uint32_t v) { person.SetGetalVeld(entry.tag, v); });
  } else if (auto* check = dynamic_cast<TCheckBox*>(component)) {
    result = CommitNumber(check->Checked() ? 1 : 0, entry, person, [&](uint32_t v) { person.SetVeld(entry.tag, v != 0); });
  } else if (auto* radio = dynamic_cast<TRadioButton*>(component)) {
    result = CommitNumber(radio->Checked() ? 1 : 0, entry, person, [&](uint32_t v) { person.SetVeld(entry.tag, v != 0); });
  } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
    // The value written is the item's Tag, not its checked state, and it goes to the field named
    // after the item.
    result = CommitNumber(static_cast<uint32_t>(item->Tag), entry, person,
                          [&](uint32_t v) { person.SetGetalVeld(entry.tag, v); });
    if (result.changed) {
      result.datesChanged = OneOf(entry.tag, {u"_MARR", u"_MARR2", u"_REGI", u"_REGI2", u"_TOGE", u"_TOGE2", u"_OTHE",
                                              u"_OTHE2", u"_UNRE", u"_UNRE2", u"_NORE", u"_NORE2"});
      result.namesChanged = OneOf(entry.tag, {u"_MALE", u"_FEMA", u"_SEXUN"});
    }
  }
  // Written and unchanged fields both close the entry. After a refusal it stays open, and the
  // refused flag makes Enter keep the old text when the person returns to the field.
  entry.refused = result.refused;
  if (!result.refused) entry.noFieldEntered = true;
  return result;
}

// Walks the components by ownership, not by their place on the screen, so controls on nested
// panels are reached when the container owns them.
void Fill(TComponent* container, PersonComplete& person) {
  for (int i = 0; i < container->ComponentCount(); ++i) {
    TComponent* component = container->Components(i);
    const UnicodeString& name = component->Name();
    if (IsFieldName(name)) {
      if (auto* edit = dynamic_cast<TEdit*>(component)) {
        edit->SetText(person.TekstVeld(false, name, edit->Text()));
        continue;
      }
      if (auto* memo = dynamic_cast<TMemo*>(component)) {
        memo->SetText(person.TekstVeld(false, name, memo->Text()));
        continue;
      }
      if (auto* label = dynamic_cast<TLabel*>(component)) {
        label->SetCaption(person.TekstVeld(false, name, label->Caption()));
        continue;
      }
      if (auto* check = dynamic_cast<TCheckBox*>(component)) {
        check->SetChecked(person.VlagVeld(false, name, check->Checked()));
        continue;
      }
      if (auto* radio = dynamic_cast<TRadioButton*>(component)) {
        radio->SetChecked(person.VlagVeld(false, name, radio->Checked()));
        continue;
      }
      if (auto* item = dynamic_cast<TMenuItem*>(component)) {
        item->SetChecked(person.VlagVeld(false, name, item->Checked()));
        continue;
      }
    }
    // Reached by components that are not field controls, or whose type has no branch above; a
    // control that was filled has already moved on to the next.
    if (component->ComponentCount() > 0) Fill(component, person);
  }
}

}  // namespace FieldCommit
