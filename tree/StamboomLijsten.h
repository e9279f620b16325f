#pragma once
// What the record operations of the tree share: filling a cached list from its data file, and an
// append that reports instead of throwing.
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/GenericList.h"
#include "recordfiles/RecordFileSupport.h"
#include "tree/Stamboom.h"

namespace stamboomlijst {

// Why the last append or write on this thread that reported instead of throwing failed (the file
// and the system's reason), for the message that tells the person; empty when it said nothing.
inline UnicodeString& LastWriteFailure() {
  static thread_local UnicodeString text;
  return text;
}
// The message of a record that could not be written, translated, with its reason on the next line.
inline UnicodeString WriteFailedText(const UnicodeString& text) {
  const UnicodeString shown = TranslateString(TheTranslate(), text);
  const UnicodeString& reason = LastWriteFailure();
  return reason.IsEmpty() ? shown : shown + u"\r\n" + reason;
}
inline void NoteWriteFailure(const char16_t* where, const std::exception& error) {
  Diag::SendException(where, error);
  LastWriteFailure() = RecordFileSupport::MessageOf(error);
}

// Sorts the list once. An order that can sort a whole vector of records, with the result of
// std::sort with it but on keys made once per record, does so: a million facts are sorted at open.
template <class T, class Less>
void SortOnce(GenericList<T>& list, const Less& less) {
  if constexpr (requires(std::vector<T*>& order) { less.Sort(order); }) {
    std::vector<T*> order = list.Records();
    less.Sort(order);
    list.SetOrder(std::move(order));
  } else {
    list.Sort(less);
  }
}

// Fills `list` with a record for every live slot of `file`, each carrying its own slot number in
// `recordNr`, then sorts it once. False on a read error or when memory runs out: the records read
// so far stay. A number met twice keeps its first record (the file check reports such files).
template <class T, class Less>
bool Load(DataFile<T>& file, GenericList<T>& list, uint32_t T::*recordNr, Less less) {
  try {
    list.clear(true);
    list.Reserve(file.Count());
    bool ok = true;
    file.ReadAllSlots([&](const T& stored, uint32_t slot, int read) {
      if (read == 0) return true;
      if (read != 1) return ok = false;
      auto record = std::make_unique<T>(stored);
      (*record).*recordNr = slot;
      if (!list.Add(record.get())) {
        Stamboom::Log(file.DisplayName() + u": nummer " + IntToStr(GenericList<T>::NumberOf(record.get())) +
                      u" komt dubbel voor, record " + IntToStr(slot) + u" overgeslagen");
        return true;
      }
      record.release();
      return true;
    });
    if (!ok) return false;
    SortOnce(list, less);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Appends the record; false when the file refuses it or cannot write it.
template <class T>
bool Append(DataFile<T>& file, const T& record, const char16_t* where) {
  LastWriteFailure() = UnicodeString();
  try {
    return file.Append(record, true);
  } catch (const std::exception& error) {
    NoteWriteFailure(where, error);
    return false;
  }
}

// Writes the record into its slot; false when the file refuses it or cannot write it.
template <class T>
bool Write(DataFile<T>& file, const T& record, uint32_t slot, bool reallyChanged, const char16_t* where) {
  LastWriteFailure() = UnicodeString();
  try {
    return file.Write(record, slot, reallyChanged);
  } catch (const std::exception& error) {
    NoteWriteFailure(where, error);
    return false;
  }
}

}  // namespace stamboomlijst
