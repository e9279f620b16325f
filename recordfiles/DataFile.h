#pragma once
// Data files: one file per record type, a 20-byte header followed by one slot per record.
//
//   0   5 x u32  header: four reserved words, then the deleted-slot count (DeletedCount)
//   20 + n x S   slot n: u32 RecordInfo (0 live, anything else deleted), then the record's bytes
//
// S, the slot size, is 4 + the record size. A record's number is its slot number, for good:
// deleting only marks the slot and raises DeletedCount, appending always adds a slot after the
// last whole one. All numbers are little-endian; nothing follows the last slot.
//
// A data file works in memory mode (the first use loads the whole file; changes go to the image and
// Flush replaces the file whole) or in direct mode (every change is written to the file at once; the
// file is read-only on disk except while a change is written). Every operation that touches the
// stream holds the file's lock, so reads from other threads never meet a stream being replaced.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Mutex.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/abcFile.h"

// The part of a data file that does not depend on the record type.
class DataFileBase : public abcFile {
 public:
  static constexpr uint32_t kHeaderSize = 20;
  // What one transfer of a whole-file read moves at most.
  static constexpr uint32_t kBlockBytes = 8u << 20;

  DataFileBase(const DataFileBase&) = delete;
  DataFileBase& operator=(const DataFileBase&) = delete;

  // Creates `fileName` as a new, empty data file (the header alone, read-only). False, touching
  // nothing, when the file exists already or cannot be created; throws when the header cannot be
  // written. The object's own fields stay as they are.
  bool CreateHeader(const UnicodeString& fileName);

  // Binds the object to its file: stores both names, finishes or undoes an interrupted rewrite of
  // the whole file (leftovers fileName + "bak" and fileName + "$$$"), requires the file and makes it
  // read-only on disk. Neither opens nor reads it. Answers true; every failure throws.
  bool Init(const UnicodeString& fileName, const UnicodeString& displayName);

  // Makes the stream usable for reading (0) or writing (1). In memory mode the first call loads the
  // whole file (a failure of that load is thrown); in direct mode a change of mode reopens the file,
  // and a file that cannot be opened is reported and answered false.
  bool Open(uint16_t mode);

  // The number of slots, deleted ones included; a partial slot at the end is not counted. 0 when the
  // exclusive-access rule hides the file from this thread or the file is not available.
  uint32_t Count();
  // The live slots among those Count counts: what reading each slot would answer 1 for, found from
  // the slots' state words alone.
  uint32_t CountLive();

  // Whether the file is exactly the header and its whole slots; otherwise one log line and false.
  bool CheckBestandsGrootte();

  // Cuts a partial last slot (an append that a crash cut short) off the file; answers whether there
  // was one. False, changing nothing, while changes are refused or the file cannot be written.
  bool DropPartialSlot();

  // Marks slot n deleted and raises DeletedCount. False when refused or n is not below Count.
  bool Delete(uint32_t recordNumber, bool markDirty);

  // The header's deleted-slot count, read and written in place. Both throw when the file cannot be
  // opened or its header read or written.
  uint32_t GetDeletedCount();
  void SetDeletedCount(uint32_t count);

  bool IsDirty() const;
  // Whether every change goes to the file at once; an open tree keeps some files so in memory mode.
  bool IsDirect() const;

  // The whole file as it stands now (the image in memory mode, loaded first when needed), for a
  // rewrite of the file. False when the file is not available to this thread.
  bool ReadImage(std::string& bytes);
  // Memory mode only: the image becomes `bytes` (a header and whole slots), to reach the file with
  // the next flush. False, changing nothing, in direct mode, when refused, or for bytes that are not
  // a header and whole slots.
  bool ReplaceImage(std::string_view bytes);

  uint32_t Size() override;
  bool GetChangeFlag() const override;
  void SetDirty(bool value) override;
  void SetDirect(bool value) override;
  void KeepInMemory() override;
  void Close() override;
  void Flush() override;
  // The image's bytes while it holds unsaved changes.
  uint64_t FlushBytes() const override;
  UnicodeString FileName() const override;
  UnicodeString DisplayName() const override;
  void SetDisplayName(UnicodeString name) override;

 protected:
  DataFileBase(bool direct, uint32_t recordSize);
  ~DataFileBase();

  // The untyped forms behind DataFile<T>'s typed ones.
  int LeesRecordUitDataBestand(void* record, uint32_t recordNumber);
  bool Append(const void* record, bool markDirty);
  bool Write(const void* record, uint32_t recordNumber, bool markDirty);
  // Reads the slots from `first` on, as many as fit in kBlockBytes and no further than `end`, in one
  // transfer into `block`; answers how many whole slots it holds (0 when the file is not available,
  // the read failed or `first` is not below `end`).
  uint32_t ReadSlotBlock(uint32_t first, uint32_t end, std::vector<char>& block);
  // Visits the slots from `first` below `end` in order, read a block at a time: visit(bytes, slot)
  // with the slot's bytes (state word first), answering whether to go on. Answers the first slot
  // not visited when the blocks ended early, else `end`. Each block is read under the file's lock,
  // so that threads may visit ranges of one file side by side.
  template <typename Visit>
  uint32_t VisitSlots(uint32_t first, uint32_t end, Visit visit) {
    std::vector<char> block;
    uint32_t slot = first;
    while (slot < end) {
      const uint32_t got = ReadSlotBlock(slot, end, block);
      if (got == 0) return slot;
      for (uint32_t i = 0; i < got; ++i, ++slot) {
        if (!visit(block.data() + size_t{i} * slotSize_, slot)) return end;
      }
    }
    return end;
  }

 private:
  enum class Change { Append, Write, Delete };

  // The stream's size after the steps that Count and Size share (the rule, the file, the opening);
  // -1 when the file is not available.
  bool OpenStream(uint16_t mode);
  int64_t VisibleStreamSize();
  uint32_t SlotsIn(int64_t size) const;
  void RecoverLeftovers();
  void PromoteLeftover(const UnicodeString& leftover, const UnicodeString& failure);
  void DiscardLeftover(const UnicodeString& leftover, const UnicodeString& failure);
  bool IsPlausibleSize(int64_t size) const;
  // Runs the steps of a change (the stream open for writing) with the closing steps that follow
  // every change, also one that failed: the change flags, and the stream back to reading.
  template <typename Steps>
  void RunChange(const char16_t* title, bool markDirty, Steps steps);
  // A direct write that failed inside an edit: the file goes on in memory mode from what it holds
  // now, and the edit keeps the change (see EditJournal). False when no edit takes it or the
  // file cannot be read: the failure then stands.
  bool FallBackToMemory(const UnicodeString& failure);
  void LoadImage();
  void WriteWholeSlot(const void* record, uint32_t recordNumber, Change change);
  void MarkDeleted(uint32_t recordNumber);
  void ReadHeader(uint32_t (&words)[5], const UnicodeString& openFailure);
  void WriteHeader(const uint32_t (&words)[5], const UnicodeString& openFailure);

  UnicodeString fileName_;
  UnicodeString displayName_;
  std::unique_ptr<TStream> stream_;
  uint16_t openMode_ = 0;
  bool direct_;
  bool dirty_ = false;
  bool realDirty_ = false;
  // Memory mode: the image may hold changes that the file lacks (set when the stream is opened for
  // a change, cleared when the image is loaded or saved).
  bool unsaved_ = false;
  mutable TMutex mutex_;
  const uint32_t slotSize_;
  std::vector<char> slot_;  // one slot, so that a slot moves in one transfer
};

// The data file of records of type T, stored as their bytes (T is a fixed-layout record struct).
template <typename T>
class DataFile final : public DataFileBase {
  static_assert(std::is_trivially_copyable_v<T>, "a record is stored as its bytes");

 public:
  explicit DataFile(bool direct) : DataFileBase(direct, sizeof(T)) {}
  ~DataFile() = default;

  static constexpr int SlotSize() { return static_cast<int>(sizeof(T) + 4); }

  // Reads slot n into `record`: 1 a live record, 0 a deleted one (its stored bytes are delivered
  // too), 2 the file is not available or n is not below the slot count (`record` untouched), 3 the
  // read failed part-way.
  int LeesRecordUitDataBestand(T* record, uint32_t recordNumber) {
    return DataFileBase::LeesRecordUitDataBestand(record, recordNumber);
  }
  int LeesRecordUitDataBestand(T& record, uint32_t recordNumber) {
    return DataFileBase::LeesRecordUitDataBestand(&record, recordNumber);
  }

  // Reads every slot below Count in order, in large blocks rather than a transfer per slot, and
  // calls visit(record, slot, state) with what LeesRecordUitDataBestand would answer for it; the
  // walk stops after the first state other than 0 or 1, or when visit answers false.
  template <typename Visit>
  void ReadAllSlots(Visit visit) {
    ReadSlots(0, Count(), visit);
  }

  // The same for the slots from `first` below `end` (which the caller takes from Count): threads
  // may read ranges of one file side by side.
  template <typename Visit>
  void ReadSlots(uint32_t first, uint32_t end, Visit visit) {
    T record{};
    const uint32_t stop = VisitSlots(first, end, [&](const char* bytes, uint32_t slot) {
      uint32_t info = 0;
      std::memcpy(&info, bytes, 4);
      std::memcpy(&record, bytes + 4, sizeof(T));
      return visit(record, slot, info == 0 ? 1 : 0);
    });
    // Where a block could not be read, the walk goes on a slot at a time, each slot answering as
    // its single read does, up to the first that is neither live nor deleted.
    for (uint32_t slot = stop; slot < end; ++slot) {
      const int state = LeesRecordUitDataBestand(record, slot);
      if (!visit(record, slot, state) || state > 1) return;
    }
  }

  // Adds the record as a new live slot after the last whole slot; its number is Count just before.
  // False when refused or the file cannot be opened; throws when it cannot be written.
  bool Append(const T* record, bool markDirty) { return DataFileBase::Append(record, markDirty); }
  bool Append(const T& record, bool markDirty) { return DataFileBase::Append(&record, markDirty); }

  // Overwrites slot n, which becomes live. False when refused, n is not below Count or the file
  // cannot be opened; throws when it cannot be written.
  bool Write(const T* record, uint32_t recordNumber, bool markDirty) {
    return DataFileBase::Write(record, recordNumber, markDirty);
  }
  bool Write(const T& record, uint32_t recordNumber, bool markDirty) {
    return DataFileBase::Write(&record, recordNumber, markDirty);
  }
};
