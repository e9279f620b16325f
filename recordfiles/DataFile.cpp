#include "recordfiles/DataFile.h"

#include <algorithm>
#include <cstring>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "recordfiles/EditJournal.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/RecordFileSupport.h"

using namespace RecordFileSupport;

namespace {

constexpr uint32_t kLive = 0;
constexpr uint32_t kDeleted = 1;
constexpr int kDeletedCountWord = 4;

UnicodeString Number(uint64_t n) { return Format(u"%u", n); }

// The offset of slot n, computed wide: a number from a negative value lands far beyond the end.
int64_t SlotOffset(uint32_t recordNumber, uint32_t slotSize) {
  return DataFileBase::kHeaderSize + static_cast<int64_t>(recordNumber) * slotSize;
}

}  // namespace

DataFileBase::DataFileBase(bool direct, uint32_t recordSize)
    : direct_(direct), slotSize_(recordSize + 4), slot_(recordSize + 4) {}

DataFileBase::~DataFileBase() { DataFileBase::Close(); }

// --- Creation and binding ----------------------------------------------------------------------

bool DataFileBase::CreateHeader(const UnicodeString& fileName) {
  if (FileSystem::FileExists(fileName)) return false;
  std::unique_ptr<TFileStream> stream;
  try {
    stream = std::make_unique<TFileStream>(fileName, fmCreate | fmShareDenyWrite | fmNoFollow);
  } catch (const Exception&) {
    return false;
  }
  const uint32_t header[5] = {};
  if (stream->Write(header, sizeof header) != sizeof header) {
    throw Exception(u"Kan geen header maken voor " + fileName);
  }
  stream.reset();
  SetAttributes(fileName, kReadOnly);
  return true;
}

bool DataFileBase::Init(const UnicodeString& fileName, const UnicodeString& displayName) {
  {
    LockGuard lock(mutex_);
    fileName_ = fileName;
    displayName_ = displayName;
  }
  try {
    RecoverLeftovers();
    if (!FileSystem::FileExists(fileName)) {
      Diag::SendError(u"Bestand " + fileName + u" is niet aanwezig");
      throw Exception(TranslateString(TheTranslate(), u"Bestand") + u" " + fileName + u" " +
                      TranslateString(TheTranslate(), u"is niet aanwezig"));
    }
    SetAttributes(fileName, kReadOnly);
    if (DebugLogging) LogLine(fileName + u" alias '" + displayName + u"': initialized");
  } catch (const std::exception& e) {
    Diag::SendException(u"objDataFile::Init", e);
    throw Exception(u"Bestand " + fileName + u" niet geïnitialiseerd.");
  }
  return true;
}

// The leftovers of a rewrite of the whole file: the old contents as fileName + "bak", the new ones
// as fileName + "$$$". A missing file is brought back from the new copy when that holds whole slots
// (or is all there is), else from the old contents; a leftover is removed only once the file is in
// place, so the last copy of the data is never deleted.
void DataFileBase::RecoverLeftovers() {
  const UnicodeString backup = fileName_ + u"bak";
  const UnicodeString copy = fileName_ + u"$$$";
  if (!FileSystem::FileExists(fileName_)) {
    const bool haveCopy = FileSystem::FileExists(copy);
    const bool haveBackup = FileSystem::FileExists(backup);
    if (haveCopy && (!haveBackup || IsPlausibleSize(FileSystem::FileSize(copy)))) {
      PromoteLeftover(copy, u"Bestand " + displayName_ + u" niet geïnitialiseerd ($$$ bestand niet hernoemd).");
    } else if (haveBackup) {
      PromoteLeftover(backup, u"Bestand " + displayName_ + u" niet geïnitialiseerd (bak bestand niet hernoemd).");
    }
  }
  if (!FileSystem::FileExists(fileName_)) return;
  DiscardLeftover(backup, u"Bestand " + displayName_ + u" niet geïnitialiseerd (bak bestand niet verwijderd).");
  DiscardLeftover(copy, u"Bestand " + fileName_ + u" niet geïnitialiseerd (bak bestand niet verwijderd).");
}

void DataFileBase::PromoteLeftover(const UnicodeString& leftover, const UnicodeString& failure) {
  SetAttributes(leftover, kNormal);
  if (FileSystem::MoveFile(leftover, fileName_)) return;
  LogLine(failure);
  throw Exception(failure);
}

void DataFileBase::DiscardLeftover(const UnicodeString& leftover, const UnicodeString& failure) {
  if (!FileSystem::FileExists(leftover)) return;
  SetAttributes(leftover, kNormal);
  if (DeleteFileLogged(leftover)) return;
  LogLine(failure);
  throw Exception(failure);
}

bool DataFileBase::IsPlausibleSize(int64_t size) const {
  return size >= kHeaderSize && (size - kHeaderSize) % slotSize_ == 0;
}

// --- The stream --------------------------------------------------------------------------------

bool DataFileBase::Open(uint16_t mode) {
  LockGuard lock(mutex_);
  return OpenStream(mode);
}

// Open for the callers that hold the lock already: every record operation calls it once or twice.
bool DataFileBase::OpenStream(uint16_t mode) {
  if (!direct_) {
    if (!stream_) LoadImage();
    // Opened for a change: from here the image may differ from the file until the next flush.
    if (mode != 0) unsaved_ = true;
    return true;
  }
  if (stream_ && openMode_ == mode) return true;
  try {
    stream_.reset();
    SetAttributes(fileName_, mode != 0 ? kNormal : realDirty_ ? kReadOnlyArchive : kReadOnly);
    stream_ = std::make_unique<TFileStream>(fileName_, mode | fmShareDenyWrite | fmNoFollow);
    openMode_ = mode;
    return true;
  } catch (const std::exception& e) {
    const UnicodeString failure = displayName_ + u": " + MessageOf(e);
    if (mode != 0 && FallBackToMemory(failure)) return OpenStream(mode);
    ReportOpenFailure(u"objDataFile::Open", e, fileName_, displayName_);
    if (mode != 0) EditJournal::NoteFailure(fileName_, failure);
    return false;
  }
}

void DataFileBase::LoadImage() {
  auto image = std::make_unique<TMemoryStream>();
  image->LoadFromFile(fileName_, fmNoFollow);
  stream_ = std::move(image);
  unsaved_ = false;
}

bool DataFileBase::FallBackToMemory(const UnicodeString& failure) {
  if (!direct_ || !EditJournal::KeepInMemory(fileName_, failure)) return false;
  try {
    LoadImage();
  } catch (const std::exception& e) {
    stream_.reset();
    EditJournal::NoteFailure(fileName_, displayName_ + u": " + MessageOf(e));
    return false;
  }
  direct_ = false;
  unsaved_ = true;
  LogLine(displayName_ + u": wijziging in het geheugen bewaard");
  return true;
}

int64_t DataFileBase::VisibleStreamSize() {
  if (!RecordFileSizesVisible()) return -1;
  // A loaded image is measured even when the file has gone from disk meanwhile: the image holds
  // the records, and the next record number must follow them.
  const bool imageLoaded = stream_ && !direct_;
  if (!imageLoaded && !FileSystem::FileExists(fileName_)) return -1;
  if (!OpenStream(0)) return -1;
  return stream_->Size();
}

uint32_t DataFileBase::SlotsIn(int64_t size) const {
  return size < kHeaderSize ? 0 : static_cast<uint32_t>((size - kHeaderSize) / slotSize_);
}

uint32_t DataFileBase::Count() {
  LockGuard lock(mutex_);
  return SlotsIn(VisibleStreamSize());
}

uint32_t DataFileBase::CountLive() {
  uint32_t live = 0;
  // A slot the blocks could not deliver is not counted, nor are the slots after it.
  VisitSlots(0, Count(), [&](const char* bytes, uint32_t) {
    uint32_t info = kDeleted;
    std::memcpy(&info, bytes, 4);
    if (info == kLive) ++live;
    return true;
  });
  return live;
}

uint32_t DataFileBase::Size() {
  LockGuard lock(mutex_);
  const int64_t size = VisibleStreamSize();
  return size < 0 ? 0 : static_cast<uint32_t>(size);
}

bool DataFileBase::CheckBestandsGrootte() {
  LockGuard lock(mutex_);
  // In memory mode a file whose image is not loaded is measured on disk: the check must not load
  // (and the next flush then rewrite) every data file of the tree.
  int64_t measured = -1;
  if (direct_ || stream_) {
    measured = VisibleStreamSize();
  } else if (RecordFileSizesVisible()) {
    measured = FileSystem::FileSize(fileName_);
  }
  const uint32_t size = measured < 0 ? 0 : static_cast<uint32_t>(measured);
  const uint32_t count = SlotsIn(measured);
  const uint32_t expected = count * slotSize_ + kHeaderSize;
  if (size == expected) return true;
  LogLine(displayName_ + u": bestandsgrootte niet correct: " + Number(size) + u" ipv " + Number(expected) +
          u". Records: " + Number(count) + u". Recordlengte: " + Number(slotSize_));
  return false;
}

bool DataFileBase::DropPartialSlot() {
  LockGuard lock(mutex_);
  const int64_t size = VisibleStreamSize();
  if (size < kHeaderSize || (size - kHeaderSize) % slotSize_ == 0 || !RecordFilesMayChange()) return false;
  if (!OpenStream(1)) return false;
  bool cut = true;
  try {
    const int64_t whole = kHeaderSize + int64_t{SlotsIn(size)} * slotSize_;
    if (direct_) EditJournal::NoteWrite(fileName_, whole, size - whole);
    stream_->SetSize(whole);
  } catch (const std::exception& e) {
    Diag::SendException(u"objDataFile::DropPartialSlot", e);
    cut = false;
  }
  OpenStream(0);
  if (cut) LogLine(displayName_ + u": onvolledig record van " + Number(uint32_t((size - kHeaderSize) % slotSize_)) +
                   u" bytes aan het einde verwijderd");
  return cut;
}

// --- Records -----------------------------------------------------------------------------------

// One transfer per slot: a slot that cannot be read whole lies beyond the last whole slot, unless
// the read itself failed.
int DataFileBase::LeesRecordUitDataBestand(void* record, uint32_t recordNumber) {
  LockGuard lock(mutex_);
  if (!OpenStream(0)) return 2;
  try {
    stream_->Seek(SlotOffset(recordNumber, slotSize_), soBeginning);
    const int64_t got = stream_->Read(slot_.data(), slotSize_);
    if (got != slotSize_) {
      if (recordNumber >= SlotsIn(stream_->Size())) {
        if (DebugLogging) {
          LogLine(u"Recordnummer te hoog bij lezen uit " + displayName_ + u" (schrijf record " + Number(recordNumber) +
                  u", aantal " + Number(Count()) + u")");
        }
        return 2;
      }
      if (got < 4) throw Exception(u"Kan recordinformatie niet lezen uit " + displayName_);
      std::memcpy(record, slot_.data() + 4, static_cast<size_t>(got - 4));
      throw Exception(u"Kan record niet lezen uit " + displayName_);
    }
    uint32_t info = 0;
    std::memcpy(&info, slot_.data(), 4);
    std::memcpy(record, slot_.data() + 4, slotSize_ - 4);
    return info == kLive ? 1 : 0;
  } catch (const std::exception& e) {
    Diag::SendException(u"objDataFile::LeesRecordUitDataBestand", e);
    return 3;
  }
}

uint32_t DataFileBase::ReadSlotBlock(uint32_t first, uint32_t end, std::vector<char>& block) {
  LockGuard lock(mutex_);
  if (first >= end || !OpenStream(0)) return 0;
  const uint32_t wanted = std::min(end - first, std::max(1u, kBlockBytes / slotSize_));
  block.resize(size_t{wanted} * slotSize_);
  try {
    stream_->Seek(SlotOffset(first, slotSize_), soBeginning);
    const int64_t got = stream_->Read(block.data(), static_cast<int64_t>(block.size()));
    return got <= 0 ? 0 : static_cast<uint32_t>(got / slotSize_);
  } catch (const std::exception& e) {
    Diag::SendException(u"objDataFile::ReadSlotBlock", e);
    return 0;
  }
}

template <typename Steps>
void DataFileBase::RunChange(const char16_t* title, bool markDirty, Steps steps) {
  auto closingSteps = [&] {
    dirty_ = dirty_ || markDirty;
    realDirty_ = true;
    NoteRecordFileChange();
    if (DebugLogging) {
      LogLine(displayName_ + u": dirty " + (dirty_ ? u"true" : u"false"));
      LogLine(displayName_ + u": realdirty true");
    }
    OpenStream(0);
  };
  try {
    try {
      steps();
    } catch (const std::exception& e) {
      // Over the image of what the file holds now, the change is made again whole.
      if (!FallBackToMemory(MessageOf(e)) || !OpenStream(1)) throw;
      steps();
    }
  } catch (const std::exception& e) {
    Diag::SendException(title, e);
    LogLine(MessageOf(e));
    EditJournal::NoteFailure(fileName_, MessageOf(e));
    closingSteps();
    throw;
  }
  closingSteps();
}

bool DataFileBase::Append(const void* record, bool markDirty) {
  LockGuard lock(mutex_);
  if (!RecordFilesMayChange() || !OpenStream(1)) return false;
  RunChange(u"objDataFile::Append", markDirty, [&] {
    if (DebugLogging) LogLine(displayName_ + u": append");
    // Right after the last whole slot, over whatever part of a slot a failed append left behind,
    // so that every later slot stays in line.
    WriteWholeSlot(record, SlotsIn(stream_->Size()), Change::Append);
  });
  return true;
}

bool DataFileBase::Write(const void* record, uint32_t recordNumber, bool markDirty) {
  LockGuard lock(mutex_);
  if (!RecordFilesMayChange()) return false;
  const uint32_t count = Count();
  if (recordNumber >= count) {
    if (DebugLogging) {
      LogLine(u"Recordnummer te hoog bij schrijven naar " + displayName_ + u" (schrijf record " + Number(recordNumber) +
              u", aantal " + Number(count) + u")");
    }
    return false;
  }
  if (!OpenStream(1)) return false;
  RunChange(u"objDataFile::Write", markDirty, [&] {
    if (DebugLogging) LogLine(displayName_ + u": write #" + Number(recordNumber));
    WriteWholeSlot(record, recordNumber, Change::Write);
  });
  return true;
}

void DataFileBase::WriteWholeSlot(const void* record, uint32_t recordNumber, Change change) {
  std::memcpy(slot_.data(), &kLive, 4);
  std::memcpy(slot_.data() + 4, record, slotSize_ - 4);
  if (direct_) EditJournal::NoteWrite(fileName_, SlotOffset(recordNumber, slotSize_), slotSize_);
  stream_->Seek(SlotOffset(recordNumber, slotSize_), soBeginning);
  const int64_t written = stream_->Write(slot_.data(), slotSize_);
  if (written == slotSize_) return;
  const bool appending = change == Change::Append;
  // The file and the system's reason on a line of their own, for the person who must make room.
  const UnicodeString reason = u"\r\n" + fileName_ + u": " + FileSystem::LastErrorText();
  if (written < 4) {
    throw Exception(
        (appending ? u"Kan recordinformatie niet toevoegen aan " : u"Kan recordinformatie niet schrijven naar ") +
        displayName_ + reason);
  }
  throw Exception((appending ? u"Kan record niet toevoegen aan " : u"Kan record niet schrijven naar  ") + displayName_ +
                  reason);
}

bool DataFileBase::Delete(uint32_t recordNumber, bool markDirty) {
  LockGuard lock(mutex_);
  if (!RecordFilesMayChange()) return false;
  // Only existing slots: a mark beyond the end would extend the file.
  const uint32_t count = Count();
  if (recordNumber >= count) {
    if (DebugLogging) {
      LogLine(u"Recordnummer te hoog bij verwijderen uit " + displayName_ + u" (verwijder record " +
              Number(recordNumber) + u", aantal " + Number(count) + u")");
    }
    return false;
  }
  if (!OpenStream(1)) return false;
  RunChange(u"objDataFile::Delete", markDirty, [&] {
    if (DebugLogging) LogLine(displayName_ + u": delete #" + Number(recordNumber));
    MarkDeleted(recordNumber);
  });
  return true;
}

void DataFileBase::MarkDeleted(uint32_t recordNumber) {
  if (direct_) EditJournal::NoteWrite(fileName_, SlotOffset(recordNumber, slotSize_), 4);
  stream_->Seek(SlotOffset(recordNumber, slotSize_), soBeginning);
  if (stream_->Write(&kDeleted, 4) != 4) throw Exception(u"Kan record niet verwijderen in " + displayName_);
  uint32_t header[5];
  ReadHeader(header, u"Kan bestand niet in lees-modus openen " + displayName_);
  ++header[kDeletedCountWord];
  WriteHeader(header, u"Kan bestand niet in schrijf-modus openen " + displayName_);
}

void DataFileBase::ReadHeader(uint32_t (&words)[5], const UnicodeString& openFailure) {
  if (!OpenStream(0)) throw Exception(openFailure);
  std::memset(words, 0, sizeof words);
  stream_->Seek(0, soBeginning);
  if (stream_->Read(words, sizeof words) != sizeof words)
    throw Exception(u"Kan fileheader niet lezen in " + displayName_);
}

void DataFileBase::WriteHeader(const uint32_t (&words)[5], const UnicodeString& openFailure) {
  if (!OpenStream(1)) throw Exception(openFailure);
  if (direct_) EditJournal::NoteWrite(fileName_, 0, sizeof words);
  stream_->Seek(0, soBeginning);
  if (stream_->Write(words, sizeof words) != sizeof words) {
    throw Exception(u"Kan fileheader niet schrijven in " + displayName_);
  }
}

uint32_t DataFileBase::GetDeletedCount() {
  LockGuard lock(mutex_);
  uint32_t header[5];
  ReadHeader(header, u"Kan bestand niet openen " + displayName_);
  return header[kDeletedCountWord];
}

void DataFileBase::SetDeletedCount(uint32_t count) {
  LockGuard lock(mutex_);
  uint32_t header[5];
  ReadHeader(header, u"Kan bestand niet openen " + displayName_);
  header[kDeletedCountWord] = count;
  WriteHeader(header, u"Kan bestand niet openen " + displayName_);
  OpenStream(0);
}

// --- Whole images ------------------------------------------------------------------------------

bool DataFileBase::ReadImage(std::string& bytes) {
  LockGuard lock(mutex_);
  if (VisibleStreamSize() < 0) return false;
  const int64_t size = stream_->Size();
  bytes.resize(static_cast<size_t>(size));
  stream_->Seek(0, soBeginning);
  return stream_->Read(bytes.data(), size) == size;
}

bool DataFileBase::ReplaceImage(std::string_view bytes) {
  LockGuard lock(mutex_);
  if (direct_ || !RecordFilesMayChange() || !IsPlausibleSize(static_cast<int64_t>(bytes.size()))) return false;
  auto image = std::make_unique<TMemoryStream>();
  if (image->Write(bytes.data(), static_cast<int64_t>(bytes.size())) != static_cast<int64_t>(bytes.size())) return false;
  image->Seek(0, soBeginning);
  stream_ = std::move(image);
  unsaved_ = true;
  dirty_ = true;
  realDirty_ = true;
  NoteRecordFileChange();
  return true;
}

// --- The slots of abcFile ----------------------------------------------------------------------

bool DataFileBase::IsDirty() const {
  LockGuard lock(mutex_);
  return dirty_;
}

bool DataFileBase::IsDirect() const {
  LockGuard lock(mutex_);
  return direct_;
}

bool DataFileBase::GetChangeFlag() const {
  LockGuard lock(mutex_);
  return realDirty_;
}

void DataFileBase::SetDirty(bool value) {
  LockGuard lock(mutex_);
  dirty_ = value;
  realDirty_ = value;
}

void DataFileBase::SetDirect(bool value) {
  LockGuard lock(mutex_);
  direct_ = value;
  Close();
}

void DataFileBase::KeepInMemory() {
  LockGuard lock(mutex_);
  if (!direct_) return;
  LoadImage();
  direct_ = false;
  // The file is about to be put back as before the edit that memory keeps.
  unsaved_ = true;
}

void DataFileBase::Close() {
  LockGuard lock(mutex_);
  if (!stream_) return;
  stream_.reset();
  unsaved_ = false;
  SetAttributes(fileName_, kReadOnly);
}

// The image replaces the file through a new copy, so that a failure or a crash half-way leaves the
// file as it was before (Init discards the copy) or as the image has it, never cut short. An image
// without a change since it was loaded or saved holds the file's bytes already: a save of a large
// tree then rewrites only the files that changed, and sets the mark of a save on the others.
void DataFileBase::Flush() {
  LockGuard lock(mutex_);
  if (!RecordFilesMayChange() || !stream_ || direct_) return;
  const auto& image = static_cast<const TMemoryStream&>(*stream_);
  if (!ImageNeedsWriting(fileName_, unsaved_, image.Size())) {
    SetAttributes(fileName_, kReadOnlyArchive);
    return;
  }
  // Staged in a set that is given up, the image is unsaved again.
  const bool replaced =
      ReplaceWithCopy(fileName_, u"$$$", {image.Memory(), static_cast<size_t>(image.Size())}, "datafile-flush", [this] {
        LockGuard relock(mutex_);
        unsaved_ = true;
      });
  unsaved_ = false;
  if (!replaced) return;  // staged: the set's commit puts the marked copy in place
  SetAttributes(fileName_, kReadOnlyArchive);
  FaultPoint("datafile-flush-marked");
}

uint64_t DataFileBase::FlushBytes() const {
  LockGuard lock(mutex_);
  return UnsavedImageBytes(stream_.get(), direct_, unsaved_);
}

UnicodeString DataFileBase::FileName() const {
  LockGuard lock(mutex_);
  return fileName_;
}

UnicodeString DataFileBase::DisplayName() const {
  LockGuard lock(mutex_);
  return displayName_;
}

void DataFileBase::SetDisplayName(UnicodeString name) {
  LockGuard lock(mutex_);
  displayName_ = std::move(name);
}
