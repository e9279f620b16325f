#include "recordfiles/IndexFile.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/LargeMemory.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/EditJournal.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/RecordFileSupport.h"

namespace indexfile {
namespace {

// The copy that a write renames over the file; a crash can leave it behind. "old" is the copy that
// a rename-away rewrite kept, which an older work folder may still hold.
constexpr const char16_t* kNewCopySuffix = u"new";
constexpr const char16_t* kOldCopySuffix = u"old";

UnicodeString MessageOf(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message;
  return UnicodeString::FromUtf8(error.what());
}

UnicodeString Translated(const char16_t* text) { return TranslateString(TheTranslate(), text); }

// A size that a complete write can have produced: empty, or the header and whole entries.
bool PlausibleSize(int64_t size, uint32_t entrySize) {
  return size == 0 || (size >= kHeaderSize && (size - kHeaderSize) % entrySize == 0);
}

void LogVerbose(const UnicodeString& line) {
  if (DebugLogging) FrmLog->Write(line);
}

void DeleteIfPresent(const UnicodeString& path) {
  if (FileSystem::FileExists(path)) DeleteFileLogged(path);
}

TFileStream OpenForReading(const UnicodeString& fileName) {
  try {
    return TFileStream(fileName, fmOpenRead | fmShareDenyWrite | fmNoFollow);
  } catch (const std::exception& error) {
    Report(u"objIndexFile::Size", error);
    throw;
  }
}

}  // namespace

void Report(const char16_t* label, const std::exception& error) {
  Diag::SendError(UnicodeString(label) + u": " + MessageOf(error));
}

void ThrowPositionError(const UnicodeString& text) {
  Diag::SendError(text);
  throw Exception(text);
}

bool CreateEmptyFile(const UnicodeString& fileName) {
  if (FileSystem::FileExists(fileName) || FileSystem::FolderExists(fileName)) return false;
  try {
    TFileStream created(fileName, fmCreate | fmShareExclusive | fmNoFollow);
  } catch (const std::exception&) {
    return false;
  }
  SetFileAttributesLogged(fileName, FileSystem::faReadOnly);
  return true;
}

bool RestoreLeftoverCopy(const UnicodeString& fileName, uint32_t entrySize) {
  if (FileSystem::FileExists(fileName)) return false;
  for (const char16_t* suffix : {kNewCopySuffix, kOldCopySuffix}) {
    const UnicodeString copy = fileName + suffix;
    const int64_t size = FileSystem::FileSize(copy);
    if (size < 0 || !PlausibleSize(size, entrySize)) continue;
    if (!FileSystem::MoveFile(copy, fileName)) continue;
    FrmLog->Write(fileName + u" hersteld uit " + copy);
    return true;
  }
  return false;
}

void BindFile(const UnicodeString& fileName, const UnicodeString& displayName, uint32_t entrySize) {
  if (!FileSystem::FileExists(fileName) && !RestoreLeftoverCopy(fileName, entrySize)) {
    Diag::SendError(u"Bestand " + fileName + u" is niet aanwezig");
    throw Exception(Translated(u"Bestand") + u" " + fileName + u" " + Translated(u"is niet aanwezig"));
  }
  // The index is in place, so a copy of an interrupted write is older than nothing it could save.
  DeleteIfPresent(fileName + kNewCopySuffix);
  SetFileAttributesLogged(fileName, FileSystem::faReadOnly);
  LogVerbose(fileName + u" alias '" + displayName + u"': initialized");
}

uint32_t FileSizeOf(const UnicodeString& fileName) {
  if (!FileSystem::FileExists(fileName)) return 0;
  return static_cast<uint32_t>(OpenForReading(fileName).Size());
}

bool ReadEntries(const UnicodeString& fileName, const UnicodeString& displayName, uint32_t entrySize,
                 void*& entries, uint32_t& count, bool& headerUsed) {
  entries = nullptr;
  count = 0;
  headerUsed = false;
  if (!FileSystem::FileExists(fileName)) return true;
  TFileStream stream = OpenForReading(fileName);
  const int64_t size = stream.Size();
  if (size == 0) return true;
  if (size < kHeaderSize) return false;
  char header[kHeaderSize] = {};
  const auto readHeader = [&] {
    if (stream.Read(header, kHeaderSize) != kHeaderSize) {
      throw Exception(u"Kan informatie van bestand " + displayName + u" niet lezen");
    }
    headerUsed = std::any_of(std::begin(header), std::end(header), [](char c) { return c != 0; });
  };
  const int64_t n = (size - kHeaderSize) / entrySize;
  if (n == 0) {
    try {
      readHeader();
    } catch (const std::exception& error) {
      Report(u"objIndexFile::Read", error);
      throw;
    }
    return true;
  }
  if (n > INT32_MAX) return false;
  const int64_t bytes = n * entrySize;
  void* buffer = MemNew(static_cast<size_t>(bytes));
  if (!buffer) return false;
  // The read would meet each fresh page of a large index on this thread, inside the kernel's copy.
  LargeMemory::Populate(buffer, static_cast<size_t>(bytes));
  try {
    readHeader();
    if (stream.Read(buffer, bytes) != bytes) throw Exception(u"Kan bestand  " + displayName + u" niet lezen");
  } catch (const std::exception& error) {
    MemFree(buffer);
    Report(u"objIndexFile::Read", error);
    throw;
  }
  entries = buffer;
  count = static_cast<uint32_t>(n);
  return true;
}

bool WriteEntries(const UnicodeString& fileName, const UnicodeString& displayName, const void* entries,
                  uint32_t count, uint32_t entrySize) {
  LogVerbose(displayName + u": write");
  const UnicodeString copy = fileName + kNewCopySuffix;
  try {
    // Not bound to a file yet: the copy would land in the current folder.
    if (fileName.IsEmpty()) throw Exception(u"geen bestandsnaam");
    // The header (zeros) and the entries as they lie in memory, without first joining them.
    const char header[kHeaderSize] = {};
    const std::string_view body(static_cast<const char*>(entries), count > 0 ? size_t(count) * entrySize : 0);
    RecordFileSupport::ReplaceWithCopy(fileName, kNewCopySuffix, {header, kHeaderSize}, body, "indexfile-write");
    return true;
  } catch (const std::exception& error) {
    const UnicodeString text = u"Schrijven van record niet gelukt voor " + displayName + u": " + MessageOf(error);
    Diag::SendError(u"objIndexFile::Write: " + text);
    FrmLog->Write(text);
    DeleteIfPresent(copy);
    // An edit keeps the entries in memory, and the whole edit with them; a save's set must not be
    // committed without this file.
    if (EditJournal::KeepInMemory(fileName, text)) return false;
    if (RecordFileSupport::IsStaged(fileName)) throw;
  }
  return false;
}

void FinishWrite(const UnicodeString& fileName, const UnicodeString& displayName, bool written) {
  LogVerbose(displayName + u": dirty true");
  LogVerbose(displayName + u": realdirty true");
  SetFileAttributesLogged(fileName, FileSystem::faReadOnly | FileSystem::faArchive);
  FaultPoint("indexfile-write-marked");
  // Only once the new index is in place: before that an "old" copy may be all there is.
  if (written) DeleteIfPresent(fileName + kOldCopySuffix);
}

bool KeptInMemory(const UnicodeString& fileName) { return EditJournal::KeepsInMemory(fileName); }

void LogUnsortedFile(const UnicodeString& displayName) {
  FrmLog->Write(displayName + u": niet gesorteerd, opnieuw gesorteerd");
}

}  // namespace indexfile
