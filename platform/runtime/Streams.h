#pragma once
// Byte streams with the original platform's semantics: Read and Write answer how many bytes they
// moved, ReadBuffer and WriteBuffer throw when not all of them moved, positions may go past the end.
#include <cstdint>
#include <string>

#include "platform/runtime/LargeMemory.h"
#include "platform/runtime/UnicodeString.h"

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// Open modes of TFileStream: one access mode, or fmCreate, combined with one share mode.
constexpr uint16_t fmCreate = 0xFF00;  // create, or empty an existing file; read and write
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;  // as fmShareExclusive
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;
// Added to a mode: the path must be a regular file itself; a symbolic link in its place is refused,
// never followed, and so is anything else (a FIFO, a device).
constexpr uint16_t fmNoFollow = 0x0008;

class TStream {
 public:
  virtual ~TStream() = default;

  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Answers the new position; a place before the start answers -1 and leaves the position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size() const = 0;
  virtual void SetSize(int64_t size) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }

  void ReadBuffer(void* buffer, int64_t count);         // throws EReadError
  void WriteBuffer(const void* buffer, int64_t count);  // throws EWriteError
  // Copies `count` bytes from the source's position; 0 copies the whole source from its start.
  // Answers the bytes copied; throws EReadError or EWriteError when not all could be.
  int64_t CopyFrom(TStream& source, int64_t count);

 protected:
  // Throws the error of a read or write that moved fewer bytes than asked.
  [[noreturn]] virtual void ShortTransfer(bool writing) const;
};

// A file, read and written at a position of its own (one system call per Read or Write). While it
// is open it holds a lock on the file (see FileLock.h): the share modes that keep a second opener
// out do so through it, and every open stream makes the file count as in use.
class TFileStream : public TStream {
 public:
  // Throws EFCreateError (fmCreate) or EFOpenError naming the file and the reason, also when the
  // share mode refuses the open; a refused fmCreate leaves the existing file as it was.
  TFileStream(const UnicodeString& fileName, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override;
  // Cuts or extends the file and moves the position to the new end. Throws EWriteError.
  void SetSize(int64_t size) override;

  const UnicodeString& FileName() const { return fileName_; }
  int Handle() const { return fd_; }

 protected:
  [[noreturn]] void ShortTransfer(bool writing) const override;

 private:
  // Loads a whole file and needs to tell its end from a failed read.
  friend class TMemoryStream;

  UnicodeString fileName_;
  int fd_ = -1;
  int64_t position_ = 0;
  int lastError_ = 0;  // of the last failed read or write; 0 when it met the end of the file
};

// The bytes in memory, growing as they are written. A large image grows without being copied
// (see LargeMemory::GrowingBlock), so that it is held once, also while it grows.
class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override { return static_cast<int64_t>(data_.Size()); }
  // New bytes are zero; a position past the new end moves to it.
  void SetSize(int64_t size) override;

  // The bytes; null while the stream holds none. Valid until the stream next grows.
  char* Memory() { return data_.Data(); }
  const char* Memory() const { return data_.Data(); }
  void Clear();
  // Room for `size` bytes in all, so that writes up to there cannot fail for memory; false,
  // changing nothing, when it cannot be had.
  bool Reserve(int64_t size);

  // The whole file replaces the contents; the position goes to the start. Throws EFOpenError or
  // EReadError. With fmNoFollow in `options` only a regular file itself is read (see above).
  void LoadFromFile(const UnicodeString& fileName, uint16_t options = 0);
  // Writes the contents as a new copy that replaces the file only once it is complete on disk.
  // Throws EFCreateError or EWriteError and then leaves the old file as it was.
  void SaveToFile(const UnicodeString& fileName) const;

 private:
  LargeMemory::GrowingBlock data_;
  int64_t position_ = 0;
};
