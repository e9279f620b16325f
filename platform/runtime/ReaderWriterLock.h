#pragma once
// A lock of a structure that several threads read while one thread changes it: readers share it, a
// writer holds it alone. The writer may take it again while it holds it (changes that call other
// changes) and may read under it; a reader may read again under its own read. A thread that holds
// only a read cannot start a write (two such readers would wait for each other for ever): that
// attempt is an error.
//
// An uncontended lock is taken and released without a system call, so a program that runs on one
// thread pays nothing noticeable.
#include <atomic>
#include <shared_mutex>
#include <thread>

// Told when a thread takes the write of a lock first and when it lets it go last: the span of one
// change as its writer makes it. Both run on the writing thread, inside the write, and must not throw.
class TWriteObserver {
 public:
  virtual void WriteBegins() = 0;
  virtual void WriteEnds() = 0;

 protected:
  ~TWriteObserver() = default;
};

class TReaderWriterLock {
 public:
  TReaderWriterLock() = default;
  TReaderWriterLock(const TReaderWriterLock&) = delete;
  TReaderWriterLock& operator=(const TReaderWriterLock&) = delete;

  void BeginRead();
  void EndRead();
  // Throws when the calling thread holds a read of this lock and no write.
  void BeginWrite();
  void EndWrite();

  // Whether the calling thread holds the write.
  bool IsWriting() const;

  // The observer of the outermost writes (null: none); it must outlive the lock's use.
  void SetWriteObserver(TWriteObserver* observer) { observer_.store(observer, std::memory_order_release); }

 private:
  std::shared_mutex mutex_;
  std::atomic<std::thread::id> writer_{};  // the holder of the write; no thread when none
  unsigned writeDepth_ = 0;                // read and written only by the holder of the write
  std::atomic<TWriteObserver*> observer_{nullptr};
};

// Holds a read for its scope, an exception included.
class ReadLock {
 public:
  explicit ReadLock(TReaderWriterLock& lock) : lock_(lock) { lock_.BeginRead(); }
  ~ReadLock() { lock_.EndRead(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  TReaderWriterLock& lock_;
};

// Holds the write for its scope, an exception included.
class WriteLock {
 public:
  explicit WriteLock(TReaderWriterLock& lock) : lock_(lock) { lock_.BeginWrite(); }
  ~WriteLock() { lock_.EndWrite(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  TReaderWriterLock& lock_;
};
