#pragma once
// Zip archives (PKZIP format, Zip64 where sizes or counts need it) over libzip.
//
// Writing: Create names the archive; AddFile queues files under their member names, deflated, each
// with its file's modification time; Commit writes them all in one pass, streaming each file, into
// a new file that appears under the archive's name only once it is complete and synced. Cancel
// (asked between blocks) and every failure leave no file behind.
//
// Reading: OpenRead checks the archive's structure; the members are then described by index, and
// Extract writes one member into a new file, refusing one whose data does not give the size and
// CRC that the archive records.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/UnicodeString.h"

struct zip;

// Any failure of the zip component; the message says what and which file.
class EZipError : public Exception {
 public:
  using Exception::Exception;
};

class TZipFile {
 public:
  struct Member {
    UnicodeString Name;  // decoded: UTF-8 when flagged as such, else code page 437
    uint64_t Size = 0;   // uncompressed, as recorded
    uint64_t CompressedSize = 0;
    uint32_t Crc = 0;
    uint16_t Method = 0;      // 0 stored, 8 deflate
    bool IsLink = false;      // a Unix symbolic link (external attributes)
    bool IsFolder = false;    // a name ending in "/" or a Unix directory mode
  };

  TZipFile() = default;
  ~TZipFile();
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  // ---- Writing ----
  void Create(const UnicodeString& path);
  // Queues the file; it is read when Commit runs. Throws when the file cannot be opened.
  void AddFile(const UnicodeString& source, const UnicodeString& memberName);
  size_t QueuedCount() const { return queued_; }
  // Called during Commit with the fraction done (0 to 1).
  void SetProgress(std::function<void(double)> progress) { progress_ = std::move(progress); }
  // Asked during Commit; true stops the writing (Commit then throws EAbort).
  void SetCancel(std::function<bool()> cancel) { cancel_ = std::move(cancel); }
  // Writes the archive into its part file (PartPath) and syncs it; nothing stands under the
  // archive's name yet. Throws, leaving no part file, when it fails or is stopped.
  void Commit();
  // The file that Commit writes: ".<name>.part" beside the archive.
  const UnicodeString& PartPath() const { return partPath_; }
  // Puts the written part file in place under the archive's name, replacing a file there in one
  // step. Throws EZipError, leaving the old file as it was.
  void Publish();

  // The whole write in one call: a new archive of the entries, in order, deflated (Create, AddFile,
  // Commit, Publish), then read back whole, every member giving its recorded size and CRC, before
  // the call counts as done. Throws EZipError with the reason.
  struct Entry {
    UnicodeString Source;  // the file whose bytes are stored
    UnicodeString Name;    // the member name
  };
  static void WriteArchive(const UnicodeString& path, const std::vector<Entry>& entries);

  // ---- Reading ----
  void OpenRead(const UnicodeString& path);
  // OpenRead over bytes already in memory (`name` only for messages); the bytes must stay unchanged
  // while the archive is open. What was checked in memory is then exactly what is read.
  void OpenReadBytes(const std::string& bytes, const UnicodeString& name);
  // OpenRead for callers to whom a damaged or foreign file is an answer: false, nothing held.
  bool TryOpenRead(const UnicodeString& path);
  bool IsOpen() const { return archive_ != nullptr && !writing_; }
  size_t Count() const;
  Member GetMember(size_t index) const;
  // Writes the member into `target`, which must not exist yet (a link there is refused too). The
  // data must give exactly the recorded size and CRC; otherwise the file is removed and EZipError
  // thrown.
  void Extract(size_t index, const UnicodeString& target) const;
  // Reads the member whole without keeping it; true when its data gives the recorded size and CRC.
  bool Check(size_t index) const;
  // Up to `limit` bytes from the start of the member's data.
  std::string ReadStart(size_t index, size_t limit) const;

  // Gives up an archive being written (its part file goes too) or closes one being read.
  void Close();

 private:
  // Streams the member's data to `sink` in blocks; answers its CRC and size.
  void ReadMember(size_t index, const std::function<void(const char*, size_t)>& sink, uint64_t& size,
                  uint32_t& crc) const;

  zip* archive_ = nullptr;
  bool writing_ = false;
  bool partWritten_ = false;
  UnicodeString path_;
  UnicodeString partPath_;
  size_t queued_ = 0;
  std::function<void(double)> progress_;
  std::function<bool()> cancel_;
};
