/*
 * Carries out operations on files, folder trees and path strings on top of FileSystem, and wraps a
 * C stream for output. The tree functions share one pattern: strip the trailing slashes, deal with
 * a root that is a link, then pass WalkTree a callback whose false answer ends the walk. Results
 * travel out of the callbacks through captured variables. Positions in UnicodeString count from 1
 * and 0 means not found, which the path functions build on. File moves between new, closed and
 * open states, and each of its methods first checks the state.
 */
#include "core/libFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/sFrmLog.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/StringList.h"

namespace {

constexpr size_t kChunk = 65536;

// The folder as the walks take it: without trailing "/", so that a link is seen as the link.
UnicodeString WithoutTrailingSlashes(const UnicodeString& folder) {
  // "/a//" becomes "/a"; the length test keeps the root "/" from becoming empty.
  UnicodeString path = folder;
  while (path.Length() > 1 && path.LastChar() == u'/') path.SetLength(path.Length() - 1);
  return path;
}

bool IsExcepted(const UnicodeString& name, const TStringList* exceptions) {
  // Without a list nothing is excepted.
  if (!exceptions) return false;
  const UnicodeString extension = ExtractFileExt(name).LowerCase();
  for (int i = 0; i < exceptions->Count(); ++i) {
    if (extension == exceptions->Strings(i).LowerCase()) return true;
  }
  return false;
}

void LogFolderDeletion(const UnicodeString& folder, const TStringList* exceptions, bool keepFolder) {
  if (!DebugLogging || !FrmLog) return;
  UnicodeString line = u"Verwijder " + UnicodeString(keepFolder ? u"bestanden uit " : u"") + u"map " + folder;
  if (exceptions && exceptions->Count() > 0) {
    line += u" behalve ";
    for (int i = 0; i < exceptions->Count(); ++i) line += (i > 0 ? u", " : u"") + exceptions->Strings(i);
  }
  FrmLog->Write(line);
}

std::optional<bool> NewerThan(const UnicodeString& path, const UnicodeString& reference) {
  const auto file = FileSystem::ModificationTime(path);
  const auto ref = FileSystem::ModificationTime(reference);
  // An unknown time on either side gives no answer rather than "not newer"; the caller decides
  // what that means. Equal times count as not newer.
  if (!file || !ref) return std::nullopt;
  return *file > *ref;
}

bool IsChangedFile(const UnicodeString& path, const UnicodeString& container) {
  if (FileSystem::HasArchiveMark(path, container)) return true;
  // The mark alone is enough; the times matter only for an unmarked file with a container given. A
  // time that cannot be read counts as unchanged here.
  return !container.IsEmpty() && NewerThan(path, container).value_or(false);
}

// Reads a file byte by byte through a buffer.
class ByteReader {
 public:
  // Keeps a reference to the stream, so the stream must outlive the reader.
  explicit ByteReader(TStream& stream) : stream_(stream), buffer_(kChunk) {}
  bool Next(unsigned char& byte) {
    if (position_ == filled_) {
      // A negative read result becomes 0 and so ends the reading; cast directly to size_t it would
      // turn into a huge count and let Next run past the buffer.
      filled_ = static_cast<size_t>(std::max<int64_t>(0, stream_.Read(buffer_.data(), kChunk)));
      position_ = 0;
      if (filled_ == 0) return false;
    }
    byte = buffer_[position_++];
    return true;
  }

 private:
  TStream& stream_;
  std::vector<unsigned char> buffer_;
  size_t filled_ = 0;
  size_t position_ = 0;
};

// The first 21 FF 0B found decides the answer: with another identifier behind it the result is
// false and later blocks are not looked at.
bool HasNetscapeLoop(ByteReader& reader) {
  unsigned char b = 0;
  while (reader.Next(b)) {
    // A byte that breaks the sequence ends the attempt; the scan goes on after it.
    if (b != 0x21) continue;
    if (!reader.Next(b)) break;
    if (b != 0xFF) continue;
    if (!reader.Next(b)) break;
    if (b != 0x0B) continue;
    UnicodeString identifier;
    // 0x0B is the block's length, the 11 characters of the identifier. A file that ends earlier
    // leaves a shorter text, which does not match.
    for (int i = 0; i < 11 && reader.Next(b); ++i) identifier += char16_t(b);
    return identifier.UpperCase() == u"NETSCAPE2.0";
  }
  return false;
}

}  // namespace

// ---- Files ---------------------------------------------------------------------------------------

bool DeleteFileLogged(const UnicodeString& path) {
  const bool deleted = FileSystem::DeleteFile(path);
  if (DebugLogging && FrmLog) {
    FrmLog->Write(deleted ? u"Verwijder bestand " + path : u"FOUT: Verwijderen bestand " + path + u" is niet gelukt");
  }
  return deleted;
}

bool CopyFileWithAttributeReset(const UnicodeString& source, const UnicodeString& target, bool failIfExists) {
  // The outcome of this call is not used; the copy alone decides the answer.
  SetFileAttributesLogged(target, FileSystem::faNormal);
  return FileSystem::CopyFile(source, target, failIfExists);
}

bool RenamePath(const UnicodeString& oldPath, const UnicodeString& newPath) {
  return FileSystem::MoveFile(oldPath, newPath);
}

int64_t GetFileSize64(const UnicodeString& path) {
  // Tested first because opening a missing file would throw instead of giving 0.
  if (!FileSystem::FileExists(path)) return 0;
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  return stream.Size();
}

uint32_t GetFileSize32(const UnicodeString& path) {
  if (!FileSystem::FileExists(path)) return 0;
  const int64_t size = FileSystem::FileSize(path);
  // A size of 4294967296 gives 4294967295, as does an unknown size, so that value cannot be told
  // apart from a real size of 4294967295 bytes.
  return size < 0 || size > int64_t(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(size);
}

int64_t GetDiskFreeBytes(const UnicodeString& path) {
  // As a drive answered for any path on it, a path not made yet is answered by its nearest
  // existing folder.
  for (UnicodeString p = path; !p.IsEmpty(); p = ExtractParentFolder(p)) {
    const int64_t free = FileSystem::DiskFreeBytes(p);
    if (free >= 0) return free;
  }
  return -1;
}

bool IsZipFile(const UnicodeString& path) {
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  unsigned char signature[4] = {0, 0, 0, 0};
  // A file of fewer than four bytes gives a short read and is no zip. An archive without entries
  // starts with another signature and also answers false.
  if (stream.Read(signature, sizeof signature) != static_cast<int64_t>(sizeof signature)) return false;
  return signature[0] == 0x50 && signature[1] == 0x4B && signature[2] == 0x03 && signature[3] == 0x04;
}

bool IsAnimatedGif(const UnicodeString& path) {
  try {
    // Denies nothing to others, unlike the size and zip tests, which deny writers. The try block
    // covers the reading as well as the opening.
    TFileStream stream(path, fmOpenRead | fmShareDenyNone);
    ByteReader reader(stream);
    return HasNetscapeLoop(reader);
  } catch (const Exception&) {
    return false;  // a file that cannot be opened is no animation
  }
}

// Judges by the name alone; the file is not opened and need not exist.
bool IsImageFile(const UnicodeString& path) {
  static const std::array<const char16_t*, 8> kExtensions = {u".bmp", u".gif", u".ico", u".jpg",
                                                             u".jpeg", u".png", u".tif", u".wdp"};
  const UnicodeString extension = ExtractFileExt(path).LowerCase();
  for (const char16_t* known : kExtensions) {
    if (extension == known) return true;
  }
  return false;
}

// ---- Folders -------------------------------------------------------------------------------------

bool DeleteFilesInFolder(const UnicodeString& folder, const TStringList* exceptions, bool keepFolder) {
  LogFolderDeletion(folder, exceptions, keepFolder);
  const UnicodeString root = WithoutTrailingSlashes(folder);
  if (FileSystem::IsSymbolicLink(root)) {
    // Removes the link as a file of its own. With keepFolder nothing happens at all, and the files
    // behind the link stay.
    if (!keepFolder) DeleteFileLogged(root);
    return true;
  }
  std::vector<UnicodeString> subfolders;
  FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    if (entry.Kind == FileSystem::EntryKind::Folder) {
      LogFolderDeletion(path, exceptions, false);
      // Folders are only collected during the walk: at this point they may still hold files, and
      // RemoveFolder needs them emptied first.
      subfolders.push_back(path);
    } else if (!IsExcepted(entry.Name, exceptions)) {
      DeleteFileLogged(path);
    }
    // Goes on whatever the outcome, so one file that cannot be deleted does not keep the others
    // from being tried.
    return true;
  });
  // Deepest first: a folder comes after everything below it in the walk.
  for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) FileSystem::RemoveFolder(*it);
  if (!keepFolder) FileSystem::RemoveFolder(root);
  return true;
}

bool CopyFolder(const UnicodeString& source, const UnicodeString& target) {
  // The target is made before the source is looked at, so a source that is missing or a link still
  // leaves a target folder behind and answers true.
  if (!FileSystem::ForceFolders(target)) return false;
  const UnicodeString root = WithoutTrailingSlashes(source);
  if (FileSystem::IsSymbolicLink(root) || !FileSystem::FolderExists(root)) return true;
  const UnicodeString targetRoot = WithoutTrailingSlashes(target);
  return FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    // With root "/a" and path "/a/b/c" the part from position 3 is "/b/c", which keeps its leading
    // slash and can be joined straight to the target root.
    const UnicodeString copy = targetRoot + path.SubString(root.Length() + 1, path.Length());
    switch (entry.Kind) {
      case FileSystem::EntryKind::Folder:
        // Makes the folder when the walk reports it, so that it exists before the files inside it
        // are copied; empty folders are copied this way too.
        return FileSystem::ForceFolders(copy);
      case FileSystem::EntryKind::File:
        return CopyFileWithAttributeReset(path, copy, false);
      default:
        return true;  // links and special files are not copied
    }
  });
}

bool SetAttributesRecursive(const UnicodeString& folder, uint32_t attributes) {
  const UnicodeString root = WithoutTrailingSlashes(folder);
  if (FileSystem::IsSymbolicLink(root)) return true;
  bool ok = SetFileAttributesLogged(root, attributes);
  // If the path is a plain file, setting its own attributes was the whole job.
  if (!ok || !FileSystem::FolderExists(root)) return ok;
  const bool walked = FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    if (entry.Kind == FileSystem::EntryKind::Folder || entry.Kind == FileSystem::EntryKind::File) {
      ok = SetFileAttributesLogged(path, attributes);
    }
    // Set by the files and folders above; a link leaves it unchanged and so does not stop the
    // walk.
    return ok;
  });
  // Both are needed: ok tells of a failed attribute change, walked of a walk that was not
  // completed.
  return ok && walked;
}

bool IsFileInUseInFolder(const UnicodeString& folder) {
  const UnicodeString root = WithoutTrailingSlashes(folder);
  if (FileSystem::IsSymbolicLink(root)) return false;
  bool inUse = false;
  FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    // Overwriting the flag for each entry loses nothing, because the walk stops at the first file
    // in use.
    inUse = entry.Kind == FileSystem::EntryKind::File && IsFileLocked(path);
    return !inUse;
  });
  return inUse;
}

bool HasArchiveFileInFolder(const UnicodeString& folder, bool recurse, const UnicodeString& container) {
  const UnicodeString root = WithoutTrailingSlashes(folder);
  if (FileSystem::IsSymbolicLink(root)) return false;
  // Shared by both ways of searching. A subfolder's own mark counts only without recurse, since
  // with it the files inside are tested themselves.
  const auto changed = [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    if (entry.Kind == FileSystem::EntryKind::File) return IsChangedFile(path, container);
    return entry.Kind == FileSystem::EntryKind::Folder && !recurse && FileSystem::HasArchiveMark(path);
  };
  bool found = false;
  if (recurse) {
    FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
      found = changed(path, entry);
      return !found;
    });
    return found;
  }
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(root, entries);
  // Entries carry only a name, so the full path is put together here. Only the folder's direct
  // entries are tested.
  return std::any_of(entries.begin(), entries.end(),
                     [&](const FileSystem::FolderEntry& entry) { return changed(root + u"/" + entry.Name, entry); });
}

// ---- Path strings --------------------------------------------------------------------------------

UnicodeString GetNameWithoutExtension(const UnicodeString& path) {
  const int dot = path.LastDelimiter(u".");
  // "x.tar.gz" gives "x.tar" and "a.b/c" gives "a", as the last dot of the whole string decides;
  // "name." stays as it is.
  return dot == 0 || dot == path.Length() ? path : path.SubString(1, dot - 1);
}

UnicodeString ExtractParentFolder(const UnicodeString& path) {
  const UnicodeString trimmed = ExcludeTrailingPathDelimiter(path);
  // The slash is kept at the end, so the result can be used directly as a prefix.
  // ExcludeTrailingPathDelimiter comes first, as otherwise "/a/b/" would give itself and
  // GetDiskFreeBytes would never move up.
  return trimmed.SubString(1, trimmed.LastDelimiter(u"/"));
}

UnicodeString LastPathComponent(const UnicodeString& path) {
  const UnicodeString trimmed = ExcludeTrailingPathDelimiter(path);
  const int slash = trimmed.LastDelimiter(u"/");
  return slash == 0 ? UnicodeString() : trimmed.SubString(slash + 1, trimmed.Length());
}

// Differs for a bare name: "readme" has no slash, so LastPathComponent gives an empty string and
// this gives "readme".
UnicodeString LastPathComponentOrSelf(const UnicodeString& path) {
  const UnicodeString last = LastPathComponent(path);
  return last.IsEmpty() ? path : last;
}

UnicodeString ReplaceForwardSlashes(const UnicodeString& path) {
  std::u16string units = path.ToU16();
  for (char16_t& unit : units) {
    if (unit == u'\\') unit = u'/';
  }
  return UnicodeString(units);
}

// The slashes are turned first because the paths here are split at "/"; "map\a.txt" then gives
// "a.txt".
UnicodeString ExtractFileNameAnySlash(const UnicodeString& path) { return ExtractFileName(ReplaceForwardSlashes(path)); }

UnicodeString ExtractFilePathAnySlash(const UnicodeString& path) { return ExtractFilePath(ReplaceForwardSlashes(path)); }

UnicodeString MakeAbsolutePath(const UnicodeString& path) {
  // Only joins the texts: "." and ".." parts stay in the result as they are.
  return path.StartsWith(u"/") ? path : IncludeTrailingPathDelimiter(FileSystem::CurrentFolder()) + path;
}

bool FileNameFromCPath(const char16_t* source, char16_t* target) {
  const std::u16string_view text(source);
  // Emptied first, so an empty source leaves an empty string in the target. The two buffers must
  // not overlap, since this write comes before the source is copied.
  target[0] = 0;
  if (text.empty()) return false;
  const size_t slash = text.rfind(u'/');
  // "/a/b" gives "b", but "/a" stays "/a" because its only slash is the first character. "a/"
  // gives an empty name and still answers true.
  const size_t start = slash == std::u16string_view::npos || slash == 0 ? 0 : slash + 1;
  const std::u16string_view name = text.substr(start);
  name.copy(target, name.size());
  // The copy above writes no closing zero, so it is added here; this is why the target needs room
  // for the source's terminator too.
  target[name.size()] = 0;
  return true;
}

void CutExtensionCString(char16_t* buffer) {
  const std::u16string_view text(buffer);
  const size_t dot = text.rfind(u'.');
  // A dot in a folder name counts as well: "a.b/c" is cut to "a", and ".x" becomes empty.
  if (dot != std::u16string_view::npos) buffer[dot] = 0;
}

// ---- File ----------------------------------------------------------------------------------------

File::~File() {
  // A failure to write the last buffered bytes goes unnoticed here; call Close first when the
  // outcome matters.
  if (state_ == kOpen) std::fclose(stream_);
}

bool File::SetName(const UnicodeString& name) {
  // Refused while open, so that the name always belongs to the stream in use. After Close the same
  // object can take another name.
  if (state_ != kNew && state_ != kClosed) return false;
  name_ = name;
  state_ = kClosed;
  return true;
}

bool File::Open(const char* mode) {
  if (state_ != kClosed || name_.IsEmpty()) return false;
  const std::string_view m(mode);
  if (m.starts_with('r') && !FileSystem::FileExists(name_)) return false;
  // A read-only file would make fopen fail, so the attributes are reset before it. The test looks
  // for "w" in the first two characters; append and "r+" modes leave the attributes alone.
  if ((m.size() > 0 && m[0] == 'w') || (m.size() > 1 && m[1] == 'w')) SetFileAttributesLogged(name_, FileSystem::faNormal);
  const std::string native = FileSystem::NativePath(name_);
  if (native.empty()) return false;
  stream_ = std::fopen(native.c_str(), mode);
  if (!stream_) return false;
  std::rewind(stream_);
  state_ = kOpen;
  return true;
}

bool File::Close() {
  if (state_ != kOpen) return false;
  // The last buffered bytes are written here: a failure is a lost write, never a success.
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  // Closed even when fclose failed, because the stream is gone either way: a second Close answers
  // false and the destructor does not close it again.
  state_ = kClosed;
  return closed;
}

bool File::Write(const void* data, size_t length) {
  if (state_ != kOpen) return false;
  // The data goes as one item of `length` bytes, so a partial write counts as 0 items and gives
  // false. A length of 0 also gives false, since fwrite then reports 0. True means that the stream
  // took the bytes; whether they were written out shows at Close.
  return std::fwrite(data, length, 1, stream_) == 1;
}
