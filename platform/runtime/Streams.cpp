#include "platform/runtime/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/LargeMemory.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"

namespace {

UnicodeString ErrorText(int error) { return UnicodeString::FromUtf8(std::generic_category().message(error)); }

template <typename E>
[[noreturn]] void Throw(const char16_t* what, const UnicodeString& fileName, const UnicodeString& reason) {
  throw E(Format(u"Cannot %s file \"%s\". %s", what, fileName, reason));
}

int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size) {
  switch (origin) {
    case soBeginning: return offset;
    case soCurrent: return position + offset;
    case soEnd: return size + offset;
  }
  return -1;
}

// How an open keeps others out, after the share modes of the original platform. A mode that
// denies others holds the file: exclusively when the stream may write, shared when it only reads
// (a shared lock needs read access, an exclusive one write access). Denying read, or everything,
// to a reader is checked against the locks that others hold at the moment of opening. A deny-none
// open is never refused; it takes its lock when it can, so that the file still counts as in use.
bool TakeShareLock(int fd, uint16_t access, uint16_t share) {
  const bool writes = access != fmOpenRead;
  const bool locked = FileLock::LockDescriptor(fd, writes);
  if (share == fmShareDenyNone) return true;
  if (!locked) return false;
  const bool deniesReaders = share == fmShareCompat || share == fmShareExclusive || share == fmShareDenyRead;
  return writes || !deniesReaders || !FileLock::OthersHoldLock(fd);
}

int OpenFlags(uint16_t access, bool create, bool noFollow) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the opener before it is refused.
  const int common = O_CLOEXEC | (noFollow ? O_NOFOLLOW | O_NONBLOCK : 0);
  if (create) return O_RDWR | O_CREAT | common;
  if (access == fmOpenWrite) return O_WRONLY | common;
  if (access == fmOpenReadWrite) return O_RDWR | common;
  return O_RDONLY | common;
}

}  // namespace

// --- TStream ------------------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count > 0 && Read(buffer, count) != count) ShortTransfer(false);
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) ShortTransfer(true);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count <= 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  char buffer[65536];
  for (int64_t left = count; left > 0;) {
    const int64_t n = std::min<int64_t>(left, sizeof buffer);
    source.ReadBuffer(buffer, n);
    WriteBuffer(buffer, n);
    left -= n;
  }
  return count;
}

void TStream::ShortTransfer(bool writing) const {
  if (writing) throw EWriteError(u"Stream write error");
  throw EReadError(u"Stream read error");
}

// --- TFileStream --------------------------------------------------------------------------------

TFileStream::TFileStream(const UnicodeString& fileName, uint16_t mode) : fileName_(fileName) {
  const bool create = (mode & fmCreate) == fmCreate;
  const uint16_t access = create ? fmOpenReadWrite : static_cast<uint16_t>(mode & 0x3);
  const uint16_t share = mode & 0xF0;
  const bool noFollow = (mode & fmNoFollow) != 0;
  const char16_t* what = create ? u"create" : u"open";
  auto fail = [&](const UnicodeString& reason) {
    if (fd_ >= 0) ::close(fd_);
    if (create) Throw<EFCreateError>(what, fileName, reason);
    Throw<EFOpenError>(what, fileName, reason);
  };

  // fmCreate does not truncate at open: a file that another open holds must stay as it is.
  fd_ = changing::open(FileSystem::NativePath(fileName).c_str(), OpenFlags(access, create, noFollow), 0666);
  if (fd_ < 0) fail(ErrorText(errno));
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail(ErrorText(errno));
  if (S_ISDIR(st.st_mode)) fail(ErrorText(EISDIR));
  if (noFollow && !S_ISREG(st.st_mode)) fail(ErrorText(EINVAL));
  if (!TakeShareLock(fd_, access, share)) fail(u"The file is in use.");
  if (create && st.st_size > 0 && changing::ftruncate(fd_, 0) != 0) fail(ErrorText(errno));
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  char* out = static_cast<char*>(buffer);
  int64_t done = 0;
  lastError_ = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done), position_ + done);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      lastError_ = errno;
      FileSystem::SetLastErrorCode(errno);
      break;
    }
    done += n;
  }
  position_ += done;
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  const char* in = static_cast<const char*>(buffer);
  int64_t done = 0;
  lastError_ = 0;
  while (done < count) {
    const ssize_t n = changing::pwrite(fd_, in + done, static_cast<size_t>(count - done), position_ + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      lastError_ = n < 0 ? errno : ENOSPC;
      FileSystem::SetLastErrorCode(lastError_);
      break;
    }
    done += n;
  }
  position_ += done;
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target = SeekTarget(offset, origin, position_, origin == soEnd ? Size() : 0);
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

int64_t TFileStream::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    FileSystem::SetLastErrorCode(errno);
    return -1;
  }
  return st.st_size;
}

void TFileStream::SetSize(int64_t size) {
  if (size < 0 || changing::ftruncate(fd_, size) != 0) {
    Throw<EWriteError>(u"write", fileName_, ErrorText(size < 0 ? EINVAL : errno));
  }
  position_ = size;
}

void TFileStream::ShortTransfer(bool writing) const {
  if (writing) Throw<EWriteError>(u"write", fileName_, ErrorText(lastError_ ? lastError_ : EIO));
  if (lastError_ != 0) Throw<EReadError>(u"read", fileName_, ErrorText(lastError_));
  Throw<EReadError>(u"read", fileName_, u"The file ends too soon.");
}

// --- TMemoryStream ------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t available = Size() - position_;
  const int64_t n = std::min(count, available);
  if (n <= 0) return 0;
  std::memcpy(buffer, data_.Data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const int64_t end = position_ + count;
  if (position_ == Size()) {
    data_.Append(buffer, static_cast<size_t>(count));  // no zeros first
  } else {
    if (!data_.Reserve(static_cast<size_t>(end))) throw std::bad_alloc();
    if (end > Size()) data_.Resize(static_cast<size_t>(end));
    std::memcpy(data_.Data() + position_, buffer, static_cast<size_t>(count));
  }
  position_ = end;
  return count;
}

bool TMemoryStream::Reserve(int64_t size) { return size <= 0 || data_.Reserve(static_cast<size_t>(size)); }

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target = SeekTarget(offset, origin, position_, Size());
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) return;
  data_.Resize(static_cast<size_t>(size));
  position_ = std::min(position_, size);
}

void TMemoryStream::Clear() {
  data_.Release();
  position_ = 0;
}

// Read straight into the block: the file is held once, never also in a buffer on the way. It is
// read to its end, also when it has grown since its size was taken.
void TMemoryStream::LoadFromFile(const UnicodeString& fileName, uint16_t options) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyNone | (options & fmNoFollow));
  LargeMemory::GrowingBlock bytes;
  size_t room = static_cast<size_t>(std::max<int64_t>(file.Size(), 0)) + 1;
  for (;;) {
    const size_t before = bytes.Size();
    const int64_t got = file.Read(bytes.AppendRoom(room), static_cast<int64_t>(room));
    bytes.Resize(before + static_cast<size_t>(got));
    if (got == static_cast<int64_t>(room)) {
      room = 65536;
      continue;
    }
    if (file.lastError_ != 0) file.ShortTransfer(false);
    break;
  }
  data_ = std::move(bytes);
  position_ = 0;
}

void TMemoryStream::SaveToFile(const UnicodeString& fileName) const {
  FileSystem::WriteFileAtomic(fileName, std::string_view(data_.Data(), data_.Size()));
}
