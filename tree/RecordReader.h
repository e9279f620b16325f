#pragma once
// A read-only view of one data file of the tree: its slot count and its records by slot. The
// stores hand these out so that code outside the tree can walk the records it needs without
// reaching the file, whose changes belong to the stores.
#include <cstdint>

#include "recordfiles/DataFile.h"

template <class T>
class RecordReader {
 public:
  explicit RecordReader(DataFile<T>& file) : file_(file) {}

  // The slots of the file, deleted ones included.
  uint32_t Count() const { return file_.Count(); }
  // The record of a slot: 1 when live, 0 when deleted, as DataFile reads it.
  int Read(T& record, uint32_t slot) const { return file_.LeesRecordUitDataBestand(record, slot); }
  // Every slot in order, as DataFile::ReadAllSlots visits them.
  template <class Visit>
  void ReadAll(Visit visit) const {
    file_.ReadAllSlots(visit);
  }
  UnicodeString DisplayName() const { return file_.DisplayName(); }

 private:
  DataFile<T>& file_;
};
