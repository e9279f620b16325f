/*
 * Writes and reads zip archives through libzip. Writing goes through Create, AddFile, Commit and
 * Publish in that order: the archive is built in a part file beside the target, synced, and only
 * then renamed to its own name. Reading starts with OpenRead or OpenReadBytes and names members by
 * an index from 0; ReadMember unpacks in blocks and answers the size and checksum that Check and
 * Extract compare with the recorded ones. One object holds one archive at a time, and writing_ and
 * partWritten_ tell Close whether a part file has to go.
 */
#include "platform/runtime/ZipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"

namespace {

// Members are unpacked in blocks of 65536 bytes, so the memory needed does not grow with their
// size.
constexpr size_t kBlock = 1 << 16;
// Fast deflate: trees are highly repetitive record files, on which the default level spends
// several times longer for a few per cent less.
constexpr zip_uint32_t kDeflateLevel = 1;

UnicodeString Text(const char* utf8) { return UnicodeString::FromUtf8(utf8 ? utf8 : ""); }

// The zip library's reasons in the program's Dutch. A reason of the system that it passes on
// follows in the system's words, as the file layer's own texts give it (core/SystemTexts.h).
const char16_t* ZipReason(int code) {
  switch (code) {
    case ZIP_ER_MULTIDISK: return u"zip-bestanden over meer schijven worden niet ondersteund";
    case ZIP_ER_RENAME: return u"het tijdelijke bestand kan niet worden hernoemd";
    case ZIP_ER_CLOSE: return u"het zip-bestand kan niet worden gesloten";
    case ZIP_ER_SEEK: return u"zoekfout";
    case ZIP_ER_READ: return u"leesfout";
    case ZIP_ER_WRITE: return u"schrijffout";
    case ZIP_ER_CRC: return u"de controlesom klopt niet";
    case ZIP_ER_NOENT: return u"het bestand bestaat niet";
    case ZIP_ER_EXISTS: return u"een naam die twee keer voorkomt";
    case ZIP_ER_OPEN: return u"het bestand kan niet worden geopend";
    case ZIP_ER_TMPOPEN: return u"het tijdelijke bestand kan niet worden gemaakt";
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return u"de ingepakte gegevens zijn beschadigd";
    case ZIP_ER_MEMORY: return u"te weinig geheugen";
    case ZIP_ER_COMPNOTSUPP: return u"deze manier van inpakken wordt niet ondersteund";
    case ZIP_ER_EOF: return u"het bestand houdt te vroeg op";
    case ZIP_ER_NOZIP: return u"het is geen zip-bestand";
    case ZIP_ER_INCONS: return u"het zip-bestand is beschadigd";
    case ZIP_ER_REMOVE: return u"het bestand kan niet worden verwijderd";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return u"het zip-bestand is versleuteld";
    case ZIP_ER_RDONLY: return u"het zip-bestand is alleen-lezen";
    case ZIP_ER_CANCELLED: return u"gestopt";
    default: return u"fout in het zip-bestand";
  }
}

UnicodeString ErrorText(zip_error_t* error) {
  UnicodeString text(ZipReason(zip_error_code_zip(error)));
  // The second code is an errno only for errors of this type; for others it means something else,
  // and strerror-like texts would mislead.
  if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
    text += u": " + Text(std::generic_category().message(zip_error_code_system(error)).c_str());
  }
  return text;
}

UnicodeString OpenErrorText(int code) {
  zip_error_t error;
  // zip_open leaves only a number and no archive to ask, so an error object is made from it. The
  // library fills in the system's reason from errno here, where the code calls for one.
  zip_error_init_with_code(&error, code);
  const UnicodeString text = ErrorText(&error);
  zip_error_fini(&error);
  return text;
}

// The error belongs to the archive, so the text must be made before zip_discard frees it.
UnicodeString ArchiveErrorText(zip_t* archive) { return ErrorText(zip_get_error(archive)); }

// A sibling of the archive that readers of the folder pass over: ".<name>.part".
UnicodeString PartPathOf(const UnicodeString& path) {
  // For "/data/a.zip" this is "/data/.a.zip.part". Being in the same folder keeps the later rename
  // within one file system.
  return ExtractFilePath(path) + u"." + ExtractFileName(path) + u".part";
}

// What a run killed while writing left: the part file and the zip library's own temporary copies
// of it (the part file's name, a dot and six characters). Of no use to anyone.
void RemoveLeftovers(const UnicodeString& partPath) {
  FileSystem::DeleteFile(partPath);
  const UnicodeString prefix = ExtractFileName(partPath) + u".";
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(ExtractFilePath(partPath), entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    // The exact length keeps other files out of it: the prefix ".a.zip.part." has 12 units, so
    // only names of 18 are looked at.
    if (entry.Kind != FileSystem::EntryKind::File || entry.Name.Length() != prefix.Length() + 6) continue;
    if (entry.Name.SubString(1, prefix.Length()) == prefix) FileSystem::DeleteFile(ExtractFilePath(partPath) + entry.Name);
  }
}

void ProgressCallback(zip_t*, double fraction, void* state) {
  // `state` points at the object's own std::function, which may be empty.
  auto* progress = static_cast<std::function<void(double)>*>(state);
  if (*progress) (*progress)(fraction);
}

int CancelCallback(zip_t*, void* state) {
  auto* cancel = static_cast<std::function<bool()>*>(state);
  // Any answer but 0 makes zip_close stop and fail, which Commit then handles.
  return (*cancel && (*cancel)()) ? 1 : 0;
}

}  // namespace

TZipFile::~TZipFile() { Close(); }

// ---- Writing -------------------------------------------------------------------------------------

void TZipFile::Create(const UnicodeString& path) {
  // Must come before partPath_ changes: Close deletes the unfinished or unpublished part file of
  // the previous archive by that path.
  Close();
  partWritten_ = false;
  path_ = path;
  partPath_ = PartPathOf(path);
  RemoveLeftovers(partPath_);
  int code = 0;
  // This only sets up an empty archive in memory; libzip writes the file in zip_close.
  archive_ = zip_open(FileSystem::NativePath(partPath_).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive_) throw EZipError(u"Kan " + path + u" niet maken: " + OpenErrorText(code));
  writing_ = true;
  queued_ = 0;
}

void TZipFile::AddFile(const UnicodeString& source, const UnicodeString& memberName) {
  if (!archive_ || !writing_) throw EZipError(u"Geen zip-bestand geopend om te schrijven");
  const std::string native = FileSystem::NativePath(source);
  struct stat info {};
  // stat() follows links, so a link to a regular file is accepted, while folders and devices are
  // refused. It also gives the time stored with the member.
  if (::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw EZipError(u"Kan " + source + u" niet aan " + path_ + u" toevoegen: bestand niet gevonden");
  }
  // Start 0 and length -1 mean the whole file. Its contents are read only in Commit, so the source
  // must stay in place until then.
  zip_source_t* data = zip_source_file(archive_, native.c_str(), 0, -1);
  if (!data) throw EZipError(u"Kan " + source + u" niet openen: " + ArchiveErrorText(archive_));
  const std::string name = memberName.ToUtf8();
  // Without the overwrite flag a name already in the archive is refused, with ZIP_ER_EXISTS as the
  // reason.
  const zip_int64_t index = zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive takes over the source only when the add succeeds; after a failure it is still
    // ours to free.
    zip_source_free(data);
    throw EZipError(u"Kan " + memberName + u" niet aan " + path_ + u" toevoegen: " + ArchiveErrorText(archive_));
  }
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
  zip_file_set_mtime(archive_, static_cast<zip_uint64_t>(index), info.st_mtime, 0);
  ++queued_;
}

void TZipFile::Commit() {
  if (!archive_ || !writing_) throw EZipError(u"Geen zip-bestand geopend om te schrijven");
  // Progress is reported in steps of at least 0.1 per cent. The callbacks get the addresses of
  // members, which stay valid for the whole of zip_close.
  zip_register_progress_callback_with_state(archive_, 0.001, ProgressCallback, nullptr, &progress_);
  zip_register_cancel_callback_with_state(archive_, CancelCallback, nullptr, &cancel_);
  // All reading, packing and writing happens in this call. When it fails the archive stays
  // allocated, so the reason is read first and the handle is then discarded.
  if (zip_close(archive_) != 0) {
    const bool cancelled = cancel_ && cancel_();
    const UnicodeString reason = ArchiveErrorText(archive_);
    zip_discard(archive_);
    archive_ = nullptr;
    writing_ = false;
    FileSystem::DeleteFile(partPath_);
    if (cancelled) throw EAbort(u"Gestopt");
    throw EZipError(u"Kan " + path_ + u" niet schrijven: " + reason);
  }
  // A successful zip_close has freed the handle; left set, it would be discarded a second time in
  // Close.
  archive_ = nullptr;
  writing_ = false;
  // The contents must be on the disk before Publish renames the file, or a power failure could
  // leave the final name on incomplete data.
  if (!FileSystem::SyncFile(partPath_)) {
    FileSystem::DeleteFile(partPath_);
    throw EZipError(u"Kan " + path_ + u" niet schrijven: " + FileSystem::LastErrorText());
  }
  // From here on the part file is complete but not yet published: Close deletes it unless Publish
  // comes first.
  partWritten_ = true;
}

void TZipFile::Publish() {
  if (!partWritten_) throw EZipError(u"Kan " + path_ + u" niet schrijven: het archief is niet geschreven");
  // The archive counts only once all of it is on the disk under its own name.
  if (!FileSystem::MoveFileReplacing(partPath_, path_)) {
    const UnicodeString reason = FileSystem::LastErrorText();
    FileSystem::DeleteFile(partPath_);
    partWritten_ = false;
    throw EZipError(u"Kan " + path_ + u" niet schrijven: " + reason);
  }
  partWritten_ = false;
  // The rename is an entry in the folder, so the folder is synced as well to make it last.
  FileSystem::SyncFolder(ExtractFilePath(path_));
}

// ---- Reading -------------------------------------------------------------------------------------

void TZipFile::OpenRead(const UnicodeString& path) {
  Close();
  partPath_ = UnicodeString();
  path_ = path;
  int code = 0;
  // ZIP_CHECKCONS compares the archive's directory with the headers before the members and refuses
  // an archive in which they disagree.
  archive_ = zip_open(FileSystem::NativePath(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive_) throw EZipError(u"Kan " + path + u" niet lezen: " + OpenErrorText(code));
  writing_ = false;
}

void TZipFile::OpenReadBytes(const std::string& bytes, const UnicodeString& name) {
  Close();
  partPath_ = UnicodeString();
  path_ = name;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 means the library does not free the buffer, and it does not copy it either: `bytes` must
  // stay alive and unchanged until this object is closed.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  const UnicodeString reason = ErrorText(&error);
  zip_error_fini(&error);
  if (!archive_) {
    // Only a successful open hands the source over to the archive.
    if (source) zip_source_free(source);
    throw EZipError(u"Kan " + name + u" niet lezen: " + reason);
  }
  writing_ = false;
}

bool TZipFile::TryOpenRead(const UnicodeString& path) {
  try {
    OpenRead(path);
    // Only an EZipError becomes false; other exceptions pass through.
    return true;
  } catch (const EZipError&) {
    Close();
    return false;
  }
}

void TZipFile::WriteArchive(const UnicodeString& path, const std::vector<Entry>& entries) {
  {
    // The writer has its own scope, so it is finished before the archive is opened again from the
    // disk to be checked.
    TZipFile writer;
    writer.Create(path);
    for (const Entry& entry : entries) writer.AddFile(entry.Source, entry.Name);
    writer.Commit();
    writer.Publish();
  }
  TZipFile reader;
  reader.OpenRead(path);
  if (reader.Count() != entries.size()) throw EZipError(u"Kan " + path + u" niet lezen: onvolledig archief");
  // Each member is unpacked in full, so this second pass costs time in proportion to the contents.
  for (size_t i = 0; i < reader.Count(); ++i) {
    if (!reader.Check(i)) throw EZipError(reader.GetMember(i).Name + u" in " + path + u" is beschadigd");
  }
}

size_t TZipFile::Count() const {
  // Without an archive the count is 0, which makes GetMember refuse every index.
  if (!archive_) return 0;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  return count < 0 ? 0 : static_cast<size_t>(count);
}

TZipFile::Member TZipFile::GetMember(size_t index) const {
  if (!archive_ || index >= Count()) throw EZipError(u"Geen onderdeel " + UnicodeString::FromUtf8(std::to_string(index)));
  zip_stat_t stat;
  zip_stat_init(&stat);
  // ENC_STRICT follows the zip standard for names: one not marked as UTF-8 is converted from code
  // page 437 instead of guessed at.
  if (zip_stat_index(archive_, index, ZIP_FL_ENC_STRICT, &stat) != 0) {
    throw EZipError(u"Kan onderdeel van " + path_ + u" niet lezen: " + ArchiveErrorText(archive_));
  }
  Member member;
  member.Name = Text(stat.name);
  member.Size = stat.size;
  member.CompressedSize = stat.comp_size;
  member.Crc = stat.crc;
  member.Method = stat.comp_method;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // The attributes hold a Unix mode only when the member was stored as made on Unix.
  if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
    // The mode is in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal 120777, a symbolic link.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    member.IsLink = S_ISLNK(mode);
    member.IsFolder = S_ISDIR(mode);
  }
  // A closing slash marks a folder whatever system made the archive. The test for an empty name is
  // needed because the writable operator[] throws on position 0.
  if (!member.Name.IsEmpty() && member.Name[member.Name.Length()] == u'/') member.IsFolder = true;
  return member;
}

void TZipFile::ReadMember(size_t index, const std::function<void(const char*, size_t)>& sink, uint64_t& size,
                          uint32_t& crc) const {
  const Member member = GetMember(index);
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) throw EZipError(u"Kan " + member.Name + u" in " + path_ + u" niet lezen: " + ArchiveErrorText(archive_));
  std::string buffer(kBlock, '\0');
  size = 0;
  // With Z_NULL, crc32 answers the value a checksum starts from.
  uLong sum = crc32(0L, Z_NULL, 0);
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
    if (got < 0) {
      // The text belongs to the open member, so it is copied before zip_fclose.
      const UnicodeString reason = Text(zip_file_strerror(file));
      zip_fclose(file);
      throw EZipError(u"Kan " + member.Name + u" in " + path_ + u" niet lezen: " + reason);
    }
    if (got == 0) break;
    // Counted before the block goes to the sink: with 100 bytes recorded, a block that brings the
    // total to 101 is refused and not passed on.
    size += static_cast<uint64_t>(got);
    // Never more than the archive says: the space checks trust the recorded sizes.
    if (size > member.Size) {
      zip_fclose(file);
      throw EZipError(member.Name + u" in " + path_ + u" is groter dan opgegeven");
    }
    sum = crc32(sum, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(got));
    if (sink) sink(buffer.data(), static_cast<size_t>(got));
  }
  zip_fclose(file);
  crc = static_cast<uint32_t>(sum);
}

bool TZipFile::Check(size_t index) const {
  // Outside the try on purpose of the result: an index out of range still throws, while a member
  // that cannot be read answers false.
  const Member member = GetMember(index);
  uint64_t size = 0;
  uint32_t crc = 0;
  try {
    ReadMember(index, nullptr, size, crc);
  } catch (const EZipError&) {
    return false;
  }
  return size == member.Size && crc == member.Crc;
}

std::string TZipFile::ReadStart(size_t index, size_t limit) const {
  const Member member = GetMember(index);
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) throw EZipError(u"Kan " + member.Name + u" in " + path_ + u" niet lezen: " + ArchiveErrorText(archive_));
  // The whole limit is allocated at once and cut to what was read at the end, so a short member
  // gives a shorter answer.
  std::string bytes(limit, '\0');
  size_t have = 0;
  while (have < limit) {
    const zip_int64_t got = zip_fread(file, bytes.data() + have, limit - have);
    // A read error ends the loop like the end of the data does, and the bytes read so far are
    // returned. No checksum is compared here.
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  zip_fclose(file);
  bytes.resize(have);
  return bytes;
}

void TZipFile::Extract(size_t index, const UnicodeString& target) const {
  const Member member = GetMember(index);
  const std::string native = FileSystem::NativePath(target);
  // O_EXCL refuses a target that already exists, links included. The unlink calls below therefore
  // remove a file that this call made.
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw EZipError(u"Kan " + target + u" niet maken: " + FileSystem::LastErrorText());
  bool written = true;
  const auto sink = [&](const char* data, size_t length) {
    // After a failed write the sink does nothing more, though ReadMember still unpacks the rest;
    // the failure is reported after the loop.
    while (written && length > 0) {
      const ssize_t put = ::write(fd, data, length);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        written = false;
        break;
      }
      // write() may take only part of the block: of 65536 bytes with 4096 taken, the next round
      // offers the other 61440.
      data += put;
      length -= static_cast<size_t>(put);
    }
  };
  uint64_t size = 0;
  uint32_t crc = 0;
  try {
    ReadMember(index, sink, size, crc);
  } catch (...) {
    ::close(fd);
    ::unlink(native.c_str());
    throw;
  }
  written = written && ::fsync(fd) == 0;
  // close() stands first so that it runs even when a write or the sync has failed; the other way
  // round the descriptor would stay open.
  written = (::close(fd) == 0) && written;
  if (!written) {
    ::unlink(native.c_str());
    throw EZipError(u"Kan " + target + u" niet schrijven");
  }
  // Compared only after everything is written, so a damaged member has to be removed again.
  if (size != member.Size || crc != member.Crc) {
    ::unlink(native.c_str());
    throw EZipError(member.Name + u" in " + path_ + u" is beschadigd");
  }
}

void TZipFile::Close() {
  // Commit clears archive_ before it sets this flag, so a finished part file has no open handle
  // and must be dealt with before the return below.
  if (partWritten_) {
    FileSystem::DeleteFile(partPath_);
    partWritten_ = false;
  }
  if (!archive_) return;
  // Frees the archive without writing anything, where zip_close would carry out the queued
  // additions.
  zip_discard(archive_);
  archive_ = nullptr;
  if (writing_) FileSystem::DeleteFile(partPath_);
  writing_ = false;
}
