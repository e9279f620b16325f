#include "platform/runtime/ZipFile.h"

#include <zip.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"

namespace {

UnicodeString ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const UnicodeString text = UnicodeString::FromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

UnicodeString ArchiveErrorText(zip_t* archive) {
  return UnicodeString::FromUtf8(zip_error_strerror(zip_get_error(archive)));
}

struct MemberCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using MemberHandle = std::unique_ptr<zip_file_t, MemberCloser>;

void AddMember(zip_t* archive, const TZipFile::Member& member) {
  zip_source_t* source = zip_source_file(archive, member.Source.ToUtf8().c_str(), 0, -1);
  if (!source) throw EFOpenError(member.Source + u": " + ArchiveErrorText(archive));
  const zip_int64_t index =
      zip_file_add(archive, member.Name.ToUtf8().c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    throw EWriteError(member.Name + u": " + ArchiveErrorText(archive));
  }
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
    throw EWriteError(member.Name + u": " + ArchiveErrorText(archive));
  }
}

// Reads every member of the written archive to its end, which makes libzip check its checksum, and
// compares its size with the source file's.
void VerifyArchive(const UnicodeString& path, const std::vector<TZipFile::Member>& members) {
  int code = 0;
  zip_t* archive = zip_open(path.ToUtf8().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw EReadError(path + u": " + ZipErrorText(code));
  std::unique_ptr<zip_t, decltype(&zip_discard)> owner(archive, &zip_discard);
  if (zip_get_num_entries(archive, 0) != static_cast<zip_int64_t>(members.size())) {
    throw EReadError(path + u": onjuist aantal bestanden in het archief");
  }
  std::vector<char> buffer(1 << 16);
  for (size_t i = 0; i < members.size(); ++i) {
    MemberHandle file(zip_fopen_index(archive, i, 0));
    if (!file) throw EReadError(members[i].Name + u": " + ArchiveErrorText(archive));
    int64_t total = 0;
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
      if (got < 0) throw EReadError(members[i].Name + u": " + ArchiveErrorText(archive));
      if (got == 0) break;
      total += got;
    }
    if (total != FileSystem::FileSize(members[i].Source)) {
      throw EReadError(members[i].Name + u": de grootte in het archief klopt niet");
    }
  }
}

}  // namespace

bool TZipFile::Open(const UnicodeString& path) {
  Close();
  int code = 0;
  archive_ = zip_open(path.ToUtf8().c_str(), ZIP_RDONLY, &code);
  return archive_ != nullptr;
}

void TZipFile::Close() {
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
}

int TZipFile::Count() const {
  if (!archive_) return 0;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  return count < 0 ? 0 : static_cast<int>(std::min<zip_int64_t>(count, INT32_MAX));
}

UnicodeString TZipFile::Name(int index) const {
  if (!archive_ || index < 0 || index >= Count()) return UnicodeString();
  const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
  return name ? UnicodeString::FromUtf8(name) : UnicodeString();
}

int64_t TZipFile::Size(int index) const {
  if (!archive_ || index < 0 || index >= Count()) return -1;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return -1;
  if ((stat.valid & ZIP_STAT_SIZE) == 0) return -1;
  return static_cast<int64_t>(stat.size);
}

std::string TZipFile::ReadPrefix(int index, size_t limit) const {
  if (!archive_ || index < 0 || index >= Count()) throw EReadError(u"Geen bestand in het archief");
  MemberHandle file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
  if (!file) throw EReadError(Name(index) + u": " + ArchiveErrorText(archive_));
  std::string bytes(limit, '\0');
  size_t filled = 0;
  while (filled < limit) {
    const zip_int64_t got = zip_fread(file.get(), bytes.data() + filled, limit - filled);
    if (got < 0) throw EReadError(Name(index) + u": " + ArchiveErrorText(archive_));
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

void TZipFile::WriteArchive(const UnicodeString& path, const std::vector<Member>& members) {
  int code = 0;
  // ZIP_TRUNCATE: libzip writes the archive under a temporary name and renames it over the old
  // one at close, so an earlier archive stays until the new one is whole.
  zip_t* archive = zip_open(path.ToUtf8().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw EFCreateError(path + u": " + ZipErrorText(code));
  try {
    for (const Member& member : members) AddMember(archive, member);
  } catch (...) {
    zip_discard(archive);
    throw;
  }
  if (zip_close(archive) != 0) {
    const UnicodeString reason = ArchiveErrorText(archive);
    zip_discard(archive);
    throw EWriteError(path + u": " + reason);
  }
  VerifyArchive(path, members);
}
