#pragma once
// The abstract record file: every data, index, link and text file of an open tree, so that the tree
// can switch, flush, mark, ask and close all of them alike. Nine operations, in this slot order, and
// the size of a flush.
//
// The two change flags: `dirty` is raised by a change whose caller asks for it, `realdirty` by every
// change. GetChangeFlag answers realdirty (whether the file changed at all); each file also has a
// non-virtual IsDirty that answers dirty.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

class abcFile {
 public:
  abcFile(const abcFile&) = delete;
  abcFile& operator=(const abcFile&) = delete;

  virtual uint32_t Size() = 0;
  virtual bool GetChangeFlag() const { return true; }
  virtual void SetDirty(bool /*value*/) {}
  virtual void SetDirect(bool /*value*/) {}
  // For an edit in direct mode whose writes failed (see EditJournal): KeepInMemory takes what the
  // file holds now into memory and goes on in memory mode, so that the file can be put back as it
  // was while memory keeps the edit; ReturnToFile goes back to direct mode and forgets what only
  // memory held, the file being read again.
  virtual void KeepInMemory() {}
  virtual void ReturnToFile() { SetDirect(true); }
  virtual void Close() {}
  virtual void Flush() {}
  virtual UnicodeString FileName() const { return UnicodeString(); }
  virtual UnicodeString DisplayName() const { return UnicodeString(); }
  virtual void SetDisplayName(UnicodeString /*name*/) {}
  // About how many bytes Flush would write now: a save shares its files out among threads by it.
  virtual uint64_t FlushBytes() const { return 0; }

 protected:
  abcFile() = default;
  // Not virtual: an owner destroys a file through its own type.
  ~abcFile() = default;
};

// The exclusive-access rule over the globals ExclusiveAccess and ExclusiveOwnerThread. While the
// flag is set with an owner thread (the file check and repair), only that thread may change the
// record files or see their sizes and counts; every other thread is answered 0 and refused. With
// the flag set and no owner (the program's read-only mode) no thread may change anything, while
// sizes and counts stay visible, so that a tree can still be opened and read.
bool RecordFilesMayChange();
// Raised by every change of any record file of the process (data, index and text files, memory
// mode included): caches of what the files hold compare it to learn that they are out of date.
uint64_t RecordFilesChangeCount();
void NoteRecordFileChange();
bool RecordFileSizesVisible();

// The thread that the exclusive-access rule sees on this thread: its own, or the one it acts for.
uint32_t RecordFilesThreadId();

// For its lifetime the calling thread counts, under the exclusive-access rule, as the thread
// `threadId`: a worker that flushes a file for the saving thread may then do what that thread
// may (the owner of exclusive access is allowed its save), and no more.
class ActingForThread {
 public:
  explicit ActingForThread(uint32_t threadId);
  ~ActingForThread();
  ActingForThread(const ActingForThread&) = delete;
  ActingForThread& operator=(const ActingForThread&) = delete;

 private:
  uint32_t outer_;
};
