// Whole-file reads and the crash-safe rewrite.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"

#include "platform/runtime/Descriptor.h"
#include "platform/runtime/Format.h"

namespace FileSystem {

namespace {

using runtime_internal::Descriptor;

UnicodeString ErrorText(int error) { return UnicodeString::FromUtf8(std::generic_category().message(error)); }

template <typename E>
[[noreturn]] void Fail(const char16_t* what, const UnicodeString& path, int error) {
  throw E(Format(u"Cannot %s file \"%s\". %s", what, path, ErrorText(error)));
}

// The path in UTF-8. A NUL inside would silently name another file, so it is refused.
template <typename E>
std::string OsPath(const UnicodeString& path, const char16_t* what) {
  std::string os = path.ToUtf8();
  if (os.empty() || os.find('\0') != std::string::npos) Fail<E>(what, path, EINVAL);
  return os;
}


int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = changing::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The new copy, created beside the target so that the rename stays on one file system. It is
// removed again unless it was renamed into place.
class NewCopy {
 public:
  NewCopy(const std::string& target, const UnicodeString& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = FolderOf(target) + "/." + NameOf(target) + "~" + RandomSuffix();
      // 0666: the file gets the user's umask, as any newly created file does.
      const int fd = changing::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd >= 0) {
        file_.Reset(fd);
        return;
      }
      if (errno != EEXIST) Fail<EFCreateError>(u"create", path, errno);
    }
    Fail<EFCreateError>(u"create", path, EEXIST);
  }
  NewCopy(const NewCopy&) = delete;
  NewCopy& operator=(const NewCopy&) = delete;
  ~NewCopy() {
    file_.Reset(-1);
    if (!renamed_) changing::unlink(name_.c_str());
  }

  int fd() const { return file_.get(); }
  int Close() { return file_.Close(); }
  int RenameTo(const std::string& target) {
    if (changing::rename(name_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  static std::string RandomSuffix() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
      // Without randomness, names from a counter; the exclusive create still finds a free one.
      static std::atomic<unsigned> counter{static_cast<unsigned>(::getpid()) * 2654435761u};
      unsigned n = counter.fetch_add(2654435761u);
      for (unsigned char& r : random) {
        r = static_cast<unsigned char>(n);
        n >>= 5;
      }
    }
    std::string suffix;
    for (unsigned char r : random) suffix += kChars[r % (sizeof kChars - 1)];
    return suffix;
  }

  std::string name_;
  Descriptor file_{-1};
  bool renamed_ = false;
};

// Makes the rename itself durable. File systems that cannot sync a folder answer EINVAL.
int SyncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return errno;
  if (changing::fsync(dir.get()) != 0 && errno != EINVAL) return errno;
  return dir.Close();
}

}  // namespace

std::string ReadFileBytes(const UnicodeString& path, bool followLinks, size_t maxBytes) {
  const std::string os = OsPath<EFOpenError>(path, u"open");
  // O_NONBLOCK: a FIFO in a file's place must not hang the reader before it is refused.
  const int flags = O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW | O_NONBLOCK);
  Descriptor file(::open(os.c_str(), flags));
  if (file.get() < 0) Fail<EFOpenError>(u"open", path, errno);
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) Fail<EFOpenError>(u"open", path, errno);
  if (S_ISDIR(st.st_mode)) Fail<EFOpenError>(u"open", path, EISDIR);
  if (!followLinks && !S_ISREG(st.st_mode)) Fail<EFOpenError>(u"open", path, EINVAL);
  if (static_cast<uint64_t>(st.st_size) > maxBytes) Fail<EReadError>(u"read", path, EFBIG);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail<EReadError>(u"read", path, errno);
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) Fail<EReadError>(u"read", path, EFBIG);
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// The new copy of an AtomicFileWriter and what Commit needs of the target.
struct AtomicFileWriter::Copy {
  UnicodeString path;
  std::string target;
  bool exists = false;
  mode_t mode = 0;
  WriteDurability durability = WriteDurability::Synced;
  std::optional<NewCopy> file;
};

AtomicFileWriter::AtomicFileWriter(const UnicodeString& path, WriteDurability durability) : copy_(std::make_unique<Copy>()) {
  copy_->path = path;
  copy_->durability = durability;
  copy_->target = OsPath<EFCreateError>(path, u"create");
  struct stat old {};
  copy_->exists = ::stat(copy_->target.c_str(), &old) == 0;
  if (copy_->exists && S_ISDIR(old.st_mode)) Fail<EFCreateError>(u"create", path, EISDIR);
  // A file without write bits is read-only, and is not replaced, even when root could.
  if (copy_->exists && (old.st_mode & 0222) == 0) Fail<EFCreateError>(u"create", path, EACCES);
  copy_->mode = old.st_mode & 07777;
  copy_->file.emplace(copy_->target, path);
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Write(std::string_view bytes) {
  if (int error = WriteAll(copy_->file->fd(), bytes)) Fail<EWriteError>(u"write", copy_->path, error);
}

void AtomicFileWriter::Commit() {
  NewCopy& file = *copy_->file;
  const UnicodeString& path = copy_->path;
  if (copy_->exists && changing::fchmod(file.fd(), copy_->mode) != 0) Fail<EWriteError>(u"write", path, errno);
  const bool synced = copy_->durability == WriteDurability::Synced;
  if (synced && changing::fsync(file.fd()) != 0) Fail<EWriteError>(u"write", path, errno);
  if (int error = file.Close()) Fail<EWriteError>(u"write", path, error);
  if (int error = file.RenameTo(copy_->target)) Fail<EWriteError>(u"write", path, error);
  if (!synced) return;
  if (int error = SyncFolder(FolderOf(copy_->target))) Fail<EWriteError>(u"write", path, error);
}

void WriteFileAtomic(const UnicodeString& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void WriteFileDurable(const UnicodeString& path, std::string_view bytes) { WriteFileDurable(path, bytes, {}); }

namespace {

enum class Durability { Synced, Started };

// The written file's descriptor when its writes were only started (the caller syncs it), else -1.
int WriteWholeFile(const UnicodeString& path, std::string_view head, std::string_view tail, Durability durability) {
  const std::string target = OsPath<EFCreateError>(path, u"create");
  if (changing::unlink(target.c_str()) != 0 && errno != ENOENT) Fail<EFCreateError>(u"create", path, errno);
  Descriptor file(changing::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (file.get() < 0) Fail<EFCreateError>(u"create", path, errno);
  int error = WriteAll(file.get(), head);
  if (error == 0) error = WriteAll(file.get(), tail);
  if (error == 0 && durability == Durability::Synced && changing::fsync(file.get()) != 0) error = errno;
  if (error == 0 && durability == Durability::Started) {
    // A failure to start the writes shows again in the caller's sync.
    changing::start_writeback(file.get());
    return file.release();
  }
  if (error == 0) error = file.Close();
  if (error == 0) return -1;
  file.Reset(-1);
  changing::unlink(target.c_str());
  Fail<EWriteError>(u"write", path, error);
}

}  // namespace

void WriteFileDurable(const UnicodeString& path, std::string_view head, std::string_view tail) {
  WriteWholeFile(path, head, tail, Durability::Synced);
}

StartedFile WriteFileStarted(const UnicodeString& path, std::string_view head, std::string_view tail) {
  return StartedFile(WriteWholeFile(path, head, tail, Durability::Started));
}

StartedFile::StartedFile(StartedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StartedFile& StartedFile::operator=(StartedFile&& other) noexcept {
  if (this != &other) {
    const Descriptor closed(std::exchange(fd_, -1));
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

StartedFile::~StartedFile() { const Descriptor closed(fd_); }

bool StartedFile::Sync() {
  Descriptor file(std::exchange(fd_, -1));
  int error = file.get() < 0 ? EBADF : 0;
  if (error == 0 && changing::fsync(file.get()) != 0) error = errno;
  if (error == 0) error = file.Close();
  if (error != 0) SetLastErrorCode(error);
  return error == 0;
}

bool SyncFile(const UnicodeString& path) {
  const std::string native = NativePath(path);
  if (native.empty()) {
    SetLastErrorCode(EINVAL);
    return false;
  }
  // fsync writes the file's data whatever the descriptor's access; reading needs no write bit,
  // which a staged copy may no longer have.
  Descriptor file(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  int error = file.get() < 0 ? errno : 0;
  if (error == 0 && changing::fsync(file.get()) != 0) error = errno;
  if (error != 0) SetLastErrorCode(error);
  return error == 0;
}

bool SyncFolder(const UnicodeString& folder) {
  const std::string native = NativePath(folder);
  const int error = native.empty() ? EINVAL : SyncFolder(native);
  if (error != 0) SetLastErrorCode(error);
  return error == 0;
}

}  // namespace FileSystem
