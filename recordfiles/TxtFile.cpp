#include "recordfiles/TxtFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/Memory.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/CaseFold.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/EditJournal.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/RecordFileSupport.h"

using namespace txt;
using RecordFileSupport::kNormal;
using RecordFileSupport::kReadOnly;
using RecordFileSupport::kReadOnlyArchive;
using RecordFileSupport::LogLine;
using RecordFileSupport::SetAttributes;

namespace {

constexpr uint32_t kMinCapacity = 100;

bool IsTag(uint32_t value) { return value == kTagCaseInsensitive || value == kTagCaseSensitive || value == kTagNext; }

uint32_t ReadU32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The UTF-16 units before the first zero unit among the `capacity` units at `bytes`, in either byte
// order: a zero unit is two zero bytes at an even position. Four units at a time until a word holds
// a zero unit (notes are long), then one by one.
uint32_t UnitsBeforeZero(const uint8_t* bytes, uint32_t capacity) {
  constexpr uint64_t kLow = 0x0001000100010001u;
  constexpr uint64_t kHigh = 0x8000800080008000u;
  uint32_t used = 0;
  for (uint64_t word = 0; used + 4 <= capacity; used += 4) {
    std::memcpy(&word, bytes + 2 * size_t{used}, sizeof word);
    if ((word - kLow) & ~word & kHigh) break;
  }
  while (used < capacity && (bytes[2 * size_t{used}] != 0 || bytes[2 * size_t{used} + 1] != 0)) ++used;
  return used;
}

void DebugLog(const UnicodeString& text) {
  if (DebugLogging.load(std::memory_order_relaxed)) LogLine(text);
}

// The folder that holds the tree: the parent of the work folder.
UnicodeString TreeFolder(const UnicodeString& fileName) { return ExtractParentFolder(ExtractParentFolder(fileName)); }

// The recovery failures: always logged, reported and thrown.
[[noreturn]] void Fail(const UnicodeString& text) {
  LogLine(text);
  Diag::SendError(text);
  throw Exception(text);
}

// Reported and thrown without a log line, as the memory and index failures of Init are.
[[noreturn]] void FailUnlogged(const UnicodeString& text) {
  Diag::SendError(text);
  throw Exception(text);
}

}  // namespace

// Reports an open failure once the pool's lock has been released: the box may wait for the
// user-interface thread, which may want to read this pool meanwhile.
template <typename T>
class TxtFileBase<T>::ErrorBox {
 public:
  explicit ErrorBox(TxtFileBase& file) : file_(file) {}
  ErrorBox(const ErrorBox&) = delete;
  ErrorBox& operator=(const ErrorBox&) = delete;
  ~ErrorBox() {
    // Nearly every call gets here without a failure: that costs no second turn of the lock.
    if (!file_.openFailed_.load(std::memory_order_acquire)) return;
    std::exception_ptr failure;
    UnicodeString fileName, displayName;
    {
      std::unique_lock lock(file_.lock_);
      std::swap(failure, file_.openFailure_);
      file_.openFailed_.store(false, std::memory_order_relaxed);
      fileName = file_.fileName_;
      displayName = file_.displayName_;
    }
    if (!failure) return;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      try {
        RecordFileSupport::ReportOpenFailure(u"TxtFile::open", e, fileName, displayName);
      } catch (const std::exception& report) {
        Diag::SendException(u"TxtFile::open", report);
      }
    } catch (...) {
    }
  }

 private:
  TxtFileBase& file_;
};

template <typename T>
TxtFileBase<T>::TxtFileBase(const UnicodeString& fileName, const UnicodeString& displayName, bool direct)
    : fileName_(fileName), displayName_(displayName), direct_(direct) {}

template <typename T>
TxtFileBase<T>::~TxtFileBase() {
  std::unique_lock lock(lock_);
  CloseLocked();
}

// ---- abcFile ----------------------------------------------------------------------------------

template <typename T>
uint32_t TxtFileBase<T>::Size() {
  std::shared_lock lock(lock_);
  return imageSize_;
}

template <typename T>
bool TxtFileBase<T>::GetChangeFlag() const {
  std::shared_lock lock(lock_);
  return realDirty_;
}

template <typename T>
void TxtFileBase<T>::SetDirty(bool value) {
  if (WriteRefused()) return;
  std::unique_lock lock(lock_);
  dirty_ = value;
  realDirty_ = value;
}

template <typename T>
void TxtFileBase<T>::SetDirect(bool direct) {
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  if (stream_ && !direct_) {
    if (unsaved_ && WriteRefused()) {
      // Closing now would drop the changes that only the memory stream holds.
      LogLine(displayName_ + u": niet opgeslagen wijzigingen, modus niet gewijzigd");
      return;
    }
    // A saved image is the file already: writing it again would only cost a copy and a sync.
    if (unsaved_) FlushLocked();
  }
  // The image of a saved pool holds the file's bytes: the reopen need not read them back.
  SavedImage saved;
  if (direct && ImageIsSaved()) saved = TakeImage();
  direct_ = direct;
  CloseLocked();
  InitLocked(listKind_, caseSensitive_, std::move(saved));
}

template <typename T>
void TxtFileBase<T>::KeepInMemory() {
  std::unique_lock lock(lock_);
  if (!direct_) return;
  ImageToMemoryStream();
}

// What only memory held goes; the pool is read again from its file.
template <typename T>
void TxtFileBase<T>::ReturnToFile() {
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  if (direct_) return;
  direct_ = true;
  CloseLocked();
  InitLocked(listKind_, caseSensitive_);
}

// In direct mode the image is a copy of the file's records: it becomes the memory stream, unsaved,
// since the file is to be put back as before the edit.
template <typename T>
void TxtFileBase<T>::ImageToMemoryStream() {
  auto memory = std::make_unique<TMemoryStream>();
  if (imageSize_ > 0) memory->WriteBuffer(image_, imageSize_);
  if (!imageInStream_) MemFree(image_);
  image_ = nullptr;
  stream_ = std::move(memory);
  AttachImageToStream();
  direct_ = false;
  unsaved_ = true;
  // A torn tail that the image holds is cut from memory as from the file; one left by a failed
  // append was the file's alone.
  if (tornTail_ >= int64_t{imageSize_}) tornTail_ = -1;
}

template <typename T>
bool TxtFileBase<T>::FallBackToMemoryLocked(const UnicodeString& failure) {
  if (!direct_ || !EditJournal::KeepInMemory(fileName_, failure)) return false;
  ImageToMemoryStream();
  LogLine(displayName_ + u": wijziging in het geheugen bewaard");
  return true;
}

template <typename T>
template <class Write>
void TxtFileBase<T>::WriteKeeping(Write write) {
  try {
    write();
  } catch (const std::exception& e) {
    if (!FallBackToMemoryLocked(displayName_ + u": " + RecordFileSupport::MessageOf(e))) {
      OpenLocked(0);  // not left locked against the packing of a save
      throw;
    }
    write();
  }
}

// Whether the image equals the file: a memory-mode pool whose stream holds no unsaved change and
// the same bytes as the image.
template <typename T>
TxtFileBase<T>::SavedImage::~SavedImage() {
  MemFree(Bytes);
}

template <typename T>
bool TxtFileBase<T>::ImageIsSaved() const {
  if (direct_ || !stream_ || unsaved_ || !image_ || imageSize_ == 0) return false;
  const auto& memory = static_cast<const TMemoryStream&>(*stream_);
  if (memory.Size() != imageSize_) return false;
  return imageInStream_ || std::memcmp(memory.Memory(), image_, imageSize_) == 0;
}

// An image that is the memory stream's own goes with the stream: the reopen gets a copy of it.
template <typename T>
typename TxtFileBase<T>::SavedImage TxtFileBase<T>::TakeImage() {
  if (imageInStream_) {
    auto* copy = static_cast<uint8_t*>(MemNew(imageSize_));
    if (!copy) return {};
    std::memcpy(copy, image_, imageSize_);
    return {copy, imageSize_};
  }
  SavedImage saved{image_, imageSize_};
  image_ = nullptr;
  return saved;
}

// Memory mode: the image is the memory stream's bytes themselves, so that the texts are held once.
// The stream's block may move when it grows: every growth is followed by this.
template <typename T>
void TxtFileBase<T>::AttachImageToStream() {
  image_ = reinterpret_cast<uint8_t*>(static_cast<TMemoryStream&>(*stream_).Memory());
  imageInStream_ = true;
}

// A change that went to the stream reaches the image too, unless the image is the stream.
template <typename T>
void TxtFileBase<T>::CopyIntoImage(uint32_t offset, const void* bytes, size_t count) {
  if (!imageInStream_) std::memcpy(image_ + offset, bytes, count);
}

template <typename T>
UnicodeString TxtFileBase<T>::FileName() const {
  std::shared_lock lock(lock_);
  return fileName_;
}

template <typename T>
UnicodeString TxtFileBase<T>::DisplayName() const {
  std::shared_lock lock(lock_);
  return displayName_;
}

template <typename T>
void TxtFileBase<T>::SetDisplayName(UnicodeString name) {
  std::unique_lock lock(lock_);
  displayName_ = std::move(name);
}

template <typename T>
bool TxtFileBase<T>::IsDirty() const {
  std::shared_lock lock(lock_);
  return dirty_;
}

template <typename T>
bool TxtFileBase<T>::IsDirect() const {
  std::shared_lock lock(lock_);
  return direct_;
}

template <typename T>
uint32_t TxtFileBase<T>::GetListKind() const {
  std::shared_lock lock(lock_);
  return listKind_;
}

template <typename T>
bool TxtFileBase<T>::IsCaseSensitive() const {
  std::shared_lock lock(lock_);
  return caseSensitive_;
}

// The exclusive-access rule: while a worker owns the record files, every other thread is refused.
template <typename T>
bool TxtFileBase<T>::WriteRefused() const {
  return !RecordFilesMayChange();
}

// ---- Opening and closing ----------------------------------------------------------------------

template <typename T>
bool TxtFileBase<T>::Init(uint32_t kind, bool defaultCaseSensitive) {
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  return InitLocked(kind, defaultCaseSensitive);
}

template <typename T>
bool TxtFileBase<T>::InitLocked(uint32_t kind, bool defaultCaseSensitive, SavedImage saved) {
  caseSensitive_ = defaultCaseSensitive;
  listKind_ = kind;
  RecoverLeftovers();
  FreeBuffers();
  bool result = false;
  if (OpenLocked(0)) {
    const int64_t size = stream_->Seek(0, soEnd);
    stream_->Seek(0, soBeginning);
    if (size > static_cast<int64_t>(UINT32_MAX)) FailUnlogged(u"Te weinig geheugen voor bestand " + displayName_);
    imageSize_ = static_cast<uint32_t>(size);
    if (!direct_) AttachImageToStream();
    if (imageSize_ == 0) {
      if (kind == 1) caseSensitive_ = false;
      if (kind == 2) caseSensitive_ = true;
    } else {
      if (saved.Size == imageSize_) {
        image_ = saved.Release();
      } else if (!imageInStream_) {
        image_ = static_cast<uint8_t*>(MemNew(imageSize_));
        if (!image_) FailUnlogged(u"Te weinig geheugen voor bestand " + displayName_);
        stream_->ReadBuffer(image_, imageSize_);
      }
      const uint32_t lead = imageSize_ >= 4 ? ReadU32(image_) : 0;
      if (lead == kTagCaseSensitive) caseSensitive_ = true;
      if (lead == kTagCaseInsensitive) caseSensitive_ = false;
      if (!BuildIndex()) FailUnlogged(u"Geen index gemaakt voor " + displayName_);
      result = true;
    }
  } else if (FileSystem::FileSize(fileName_) > 0) {
    // Texts that cannot be read must not look like an empty pool: new texts would get the ids
    // that records already use.
    Fail(GetOpenErrorText(fileName_, displayName_, TreeFolder(fileName_)));
  }
  if (!FileSystem::FileExists(fileName_)) {
    Diag::SendError(u"Bestand " + fileName_ + u" is niet aanwezig");
    throw Exception(Tr(u"Bestand") + u" " + fileName_ + u" " + Tr(u"is niet aanwezig"));
  }
  SetAttributes(fileName_, kReadOnly);
  DebugLog(fileName_ + u" alias '" + displayName_ + u"': initialized");
  return result;
}

// The rewrite of a whole pool writes its new copy to name + "$$$", renames the file to name + "bak",
// renames the copy to the name and deletes "bak". Whatever a crash left of that, the file comes back
// from the newest complete copy; a copy is deleted only once the file itself is in place.
template <typename T>
void TxtFileBase<T>::RecoverLeftovers() {
  const UnicodeString bak = fileName_ + u"bak";
  const UnicodeString copy = fileName_ + u"$$$";
  const bool haveCopy = FileSystem::FileExists(copy);
  const bool haveBak = FileSystem::FileExists(bak);
  if (!FileSystem::FileExists(fileName_) && (haveCopy || haveBak)) {
    // An empty new copy beside an old one that holds texts was never completed on disk.
    const bool useCopy = haveCopy && !(haveBak && FileSystem::FileSize(copy) == 0 && FileSystem::FileSize(bak) > 0);
    const UnicodeString& from = useCopy ? copy : bak;
    SetAttributes(from, kNormal);
    if (!FileSystem::MoveFile(from, fileName_)) {
      Fail(u"Bestand " + displayName_ +
           (useCopy ? u" niet geïnitialiseerd ($$$ bestand niet hernoemd)."
                    : u" niet geïnitialiseerd (bak bestand niet hernoemd)."));
    }
    LogLine(u"Bestand " + fileName_ + u" hersteld uit " + from);
  }
  if (FileSystem::FileExists(bak)) {
    SetAttributes(bak, kNormal);
    if (!DeleteFileLogged(bak)) {
      Fail(u"Bestand " + displayName_ + u" niet geïnitialiseerd (bak bestand niet verwijderd).");
    }
  }
  if (FileSystem::FileExists(copy)) {
    SetAttributes(copy, kNormal);
    if (!DeleteFileLogged(copy)) {
      Fail(u"Bestand " + fileName_ + u" niet geïnitialiseerd (bak bestand niet verwijderd).");
    }
  }
}

template <typename T>
bool TxtFileBase<T>::open(int mode) {
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  return OpenLocked(mode);
}

template <typename T>
bool TxtFileBase<T>::OpenLocked(int mode) {
  try {
    if (!direct_) {
      if (stream_) return true;
      auto memory = std::make_unique<TMemoryStream>();
      memory->LoadFromFile(fileName_, fmNoFollow);
      stream_ = std::move(memory);
      return true;
    }
    if (stream_ && openMode_ == mode) return true;
    stream_.reset();
    const uint32_t attributes = mode != 0 ? kNormal : (realDirty_ ? kReadOnlyArchive : kReadOnly);
    SetAttributes(fileName_, attributes);
    stream_ = std::make_unique<TFileStream>(fileName_,
                                            (mode != 0 ? fmOpenWrite : fmOpenRead) | fmShareDenyWrite | fmNoFollow);
    openMode_ = mode;
    return true;
  } catch (const std::exception& e) {
    const UnicodeString failure = displayName_ + u": " + RecordFileSupport::MessageOf(e);
    if (mode != 0 && FallBackToMemoryLocked(failure)) return OpenLocked(mode);
    openFailure_ = std::current_exception();
    openFailed_.store(true, std::memory_order_release);
    if (mode != 0) EditJournal::NoteFailure(fileName_, failure);
    return false;
  }
}

template <typename T>
void TxtFileBase<T>::flush() {
  std::unique_lock lock(lock_);
  FlushLocked();
}

template <typename T>
uint64_t TxtFileBase<T>::UnsavedBytes() const {
  std::shared_lock lock(lock_);
  return RecordFileSupport::UnsavedImageBytes(stream_.get(), direct_, unsaved_);
}

template <typename T>
void TxtFileBase<T>::FlushLocked() {
  if (WriteRefused() || !stream_ || direct_) return;
  // A new copy replaces the file only once it is complete on disk; a crash before leaves a copy
  // that Init discards. A stream without unsaved changes holds the file's bytes already (most pools
  // of a tree are never written): only the mark of a save is set again, unless the file went.
  bool replaced = true;
  const auto& memory = static_cast<const TMemoryStream&>(*stream_);
  if (RecordFileSupport::ImageNeedsWriting(fileName_, unsaved_, memory.Size())) {
    // Staged in a set that is given up, the texts are unsaved again.
    replaced = RecordFileSupport::ReplaceWithCopy(
        fileName_, u"$$$", {memory.Memory(), static_cast<size_t>(memory.Size())}, "txtfile-flush", [this] {
          std::unique_lock relock(lock_);
          unsaved_ = true;
        });
  }
  if (replaced) SetAttributes(fileName_, kReadOnlyArchive);
  unsaved_ = false;
}

template <typename T>
void TxtFileBase<T>::close() {
  std::unique_lock lock(lock_);
  CloseLocked();
}

template <typename T>
void TxtFileBase<T>::CloseLocked() {
  if (stream_) {
    stream_.reset();
    SetAttributes(fileName_, kReadOnly);
  }
  // Also without a stream: a write whose reopen failed keeps its image.
  FreeBuffers();
  changeCounter_ = 0;
  unsaved_ = false;
}

template <typename T>
void TxtFileBase<T>::FreeBuffers() {
  MemFree(idIndex_);
  MemFree(textIndex_);
  if (!imageInStream_) MemFree(image_);
  idIndex_ = nullptr;
  textIndex_ = nullptr;
  image_ = nullptr;
  imageInStream_ = false;
  textOrderPending_.store(false, std::memory_order_relaxed);
  textSorted_ = 0;
  fileOrderPending_ = false;
  folded_.Clear();
  foldedReady_ = false;
  ForgetKnownIds();
  count_ = 0;
  endsAtLength_ = true;
  imageSize_ = 0;
  tornTail_ = -1;
  reachingPastEnd_.clear();
}

template <typename T>
void TxtFileBase<T>::ForgetKnownIds() {
  knownIds_.Clear();
  knownBytes_ = 0;
}

template <typename T>
bool TxtFileBase<T>::Create() {
  if (FileSystem::FileExists(fileName_) || FileSystem::FolderExists(fileName_)) return false;
  try {
    TFileStream created(fileName_, fmCreate | fmShareExclusive | fmNoFollow);
  } catch (const std::exception&) {
    return false;
  }
  SetAttributes(fileName_, kReadOnly);
  return true;
}

// ---- Index ------------------------------------------------------------------------------------

template <typename T>
typename TxtFileBase<T>::Header TxtFileBase<T>::HeaderAt(uint32_t offset) const {
  Header header;
  std::memcpy(&header, image_ + offset, sizeof header);
  return header;
}

// A record is taken only when it lies whole within the image and its text ends in a zero unit.
template <typename T>
bool TxtFileBase<T>::RecordFits(uint32_t offset) const {
  const uint32_t rest = imageSize_ - offset;
  if (rest < kHeaderSize) return false;
  const uint32_t length = HeaderAt(offset).Length;
  if (length > rest - kHeaderSize) return false;
  const uint8_t* text = image_ + offset + kHeaderSize;
  if constexpr (kWide) {
    return length >= 2 && length % 2 == 0 && text[length - 2] == 0 && text[length - 1] == 0;
  } else {
    return length >= 1 && text[length - 1] == 0;
  }
}

template <typename T>
bool TxtFileBase<T>::BuildIndex() {
  uint32_t capacity = imageSize_ / 100 > kMinCapacity ? imageSize_ / 100 : kMinCapacity;
  idIndex_ = static_cast<uint32_t*>(MemNew(sizeof(uint32_t) * capacity));
  textIndex_ = static_cast<uint32_t*>(MemNew(sizeof(uint32_t) * capacity));
  if (!idIndex_ || !textIndex_) return false;
  // Tags whose records were refused because they reach past the end: those before an accepted
  // record could become whole once texts are appended (see Append); those after the last accepted
  // record are the torn tail.
  std::vector<uint64_t> reachingPastEnd;
  size_t beforeAccepted = 0;
  uint32_t position = 0;
  uint32_t acceptedEnd = 0;
  while (imageSize_ - position >= 4) {
    // Damaged or foreign bytes are passed over one at a time until a tag turns up.
    if (!IsTag(ReadU32(image_ + position))) {
      ++position;
      continue;
    }
    if (!RecordFits(position)) {
      if (tornTail_ < 0) tornTail_ = position;
      if (imageSize_ - position >= kHeaderSize) {
        const uint32_t length = HeaderAt(position).Length;
        const uint64_t end = uint64_t{position} + kHeaderSize + length;
        if (length >= 2 && length % 2 == 0 && end <= UINT32_MAX) reachingPastEnd.push_back(end);
      }
      ++position;
      continue;
    }
    const Header header = HeaderAt(position);
    if (header.Id != 0) {
      if constexpr (kWide) {
        const uint32_t units = header.Length / 2 - 1;
        if (endsAtLength_ && UnitsBeforeZero(image_ + position + kHeaderSize, units) != units) endsAtLength_ = false;
      }
      idIndex_[count_] = position;
      textIndex_[count_] = position;
      if (++count_ == capacity) {
        capacity *= 2;
        const int64_t bytes = int64_t{capacity} * 4;
        if (!MemResize(idIndex_, bytes / 2, bytes) || !MemResize(textIndex_, bytes / 2, bytes)) return false;
      }
    }
    position += kHeaderSize + header.Length;
    acceptedEnd = position;
    tornTail_ = -1;
    beforeAccepted = reachingPastEnd.size();
  }
  // Fewer bytes than a tag right after the last record: the start of one whose append was cut.
  if (tornTail_ < 0 && position == acceptedEnd && position < imageSize_) tornTail_ = position;
  reachingPastEnd.resize(beforeAccepted);
  // What lies before the end that the next append writes at cannot change any more.
  const uint64_t appendAt = tornTail_ >= 0 ? uint64_t(tornTail_) : imageSize_;
  std::erase_if(reachingPastEnd, [appendAt](uint64_t end) { return end <= appendAt; });
  std::sort(reachingPastEnd.begin(), reachingPastEnd.end());
  reachingPastEnd_ = std::move(reachingPastEnd);
  QuickSort(
      0, static_cast<int>(count_),
      [this](int i, int j) {
        const uint32_t a = HeaderAt(idIndex_[i]).Id;
        const uint32_t b = HeaderAt(idIndex_[j]).Id;
        return a < b ? -1 : (a > b ? 1 : 0);
      },
      [this](int i, int j) { std::swap(idIndex_[i], idIndex_[j]); });
  textSorted_ = count_;
  fileOrderPending_ = count_ > 1;
  textOrderPending_.store(fileOrderPending_, std::memory_order_release);
  return true;
}

template <typename T>
void TxtFileBase<T>::EnsureTextOrder() const {
  if (!textOrderPending_.load(std::memory_order_acquire)) return;
  std::lock_guard guard(textOrderMutex_);
  if (!textOrderPending_.load(std::memory_order_relaxed)) return;
  if (fileOrderPending_ && !SortTextIndex()) FailUnlogged(u"Geen index gemaakt voor " + displayName_);
  fileOrderPending_ = false;
  if (textSorted_ < count_ && !MergeAppendedTexts()) FailUnlogged(u"Geen index gemaakt voor " + displayName_);
  textOrderPending_.store(false, std::memory_order_release);
}

template <typename T>
bool TxtFileBase<T>::SortTextIndex() const {
  // One collation key per text: the sort then compares bytes, in the order the texts compare in.
  std::vector<std::string> keys;
  try {
    keys.reserve(textSorted_);
    for (uint32_t k = 0; k < textSorted_; ++k) {
      keys.push_back(nsStringTool::SortKey(WideTextAt(textIndex_[k]), OrderFlags()));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  QuickSort(
      0, static_cast<int>(textSorted_), [&](int i, int j) { return keys[i].compare(keys[j]); },
      [&](int i, int j) {
        std::swap(textIndex_[i], textIndex_[j]);
        std::swap(keys[i], keys[j]);
      });
  return true;
}

// Sorts the texts appended after the ordered ones into their places, each where its own search
// would have inserted it: after every text that sorts equal to it, the older of two equal appended
// texts first. The appended ones are ordered among themselves by their collation keys, and each is
// placed by a search of the ordered ones, from the largest down, moving every text once.
template <typename T>
bool TxtFileBase<T>::MergeAppendedTexts() const {
  struct Appended {
    std::string Key;
    uint32_t Offset;
  };
  std::vector<Appended> appended;
  try {
    appended.reserve(count_ - textSorted_);
    for (uint32_t k = textSorted_; k < count_; ++k) {
      appended.push_back({nsStringTool::SortKey(WideTextAt(textIndex_[k]), OrderFlags()), textIndex_[k]});
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Appended texts lie in the image in the order they were written.
  std::sort(appended.begin(), appended.end(), [](const Appended& a, const Appended& b) {
    const int order = a.Key.compare(b.Key);
    return order != 0 ? order < 0 : a.Offset < b.Offset;
  });
  uint32_t ordered = textSorted_;  // the ordered texts not yet moved: [0, ordered)
  uint32_t to = count_;
  for (auto it = appended.rbegin(); it != appended.rend(); ++it) {
    const UnicodeString text = WideTextAt(it->Offset);
    uint32_t low = 0, high = ordered;  // the first ordered text that sorts after it
    while (low < high) {
      const uint32_t mid = low + (high - low) / 2;
      if (CompareWithStored(text, textIndex_[mid]) < 0) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    while (ordered > low) textIndex_[--to] = textIndex_[--ordered];
    textIndex_[--to] = it->Offset;
  }
  textSorted_ = count_;
  return true;
}

// The units of a wide record's text before its first zero unit; every comparison of a lookup needs it.
template <typename T>
uint32_t TxtFileBase<T>::StoredUnits(uint32_t offset) const {
  const uint32_t length = HeaderAt(offset).Length;
  if (endsAtLength_ && length >= 2) return length / 2 - 1;
  return UnitsBeforeZero(image_ + offset + kHeaderSize, length / 2);
}

// The stored text up to its first zero unit.
template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::TextAt(uint32_t offset) const {
  const uint32_t length = HeaderAt(offset).Length;
  const char* bytes = reinterpret_cast<const char*>(image_ + offset + kHeaderSize);
  if constexpr (kWide) {
    const uint32_t used = 2 * StoredUnits(offset);
    return UnicodeString::FromUtf16LE(std::string_view(bytes, used));
  } else {
    return std::string(bytes, strnlen(bytes, length));
  }
}

// The text as UTF-16 (a version-6 text through Windows-1252): the form that every comparison uses.
template <typename T>
UnicodeString TxtFileBase<T>::WideTextAt(uint32_t offset) const {
  if constexpr (kWide) {
    return TextAt(offset);
  } else {
    return CodePage::FromCp1252(TextAt(offset));
  }
}

// The stored text as UTF-16 units: a view into the image where the text lies there as this machine
// reads it, else a copy in `spare`. Valid until the next change of the pool or of `spare`.
template <typename T>
std::u16string_view TxtFileBase<T>::StoredView(uint32_t offset, UnicodeString& spare) const {
  if constexpr (kWide && std::endian::native == std::endian::little) {
    const uint8_t* bytes = image_ + offset + kHeaderSize;
    if (reinterpret_cast<uintptr_t>(bytes) % alignof(char16_t) == 0) {
      return {reinterpret_cast<const char16_t*>(bytes), StoredUnits(offset)};
    }
  }
  spare = WideTextAt(offset);
  return spare.view();
}

template <typename T>
unsigned TxtFileBase<T>::OrderFlags() const {
  return caseSensitive_ ? 0u : unsigned{nsStringTool::IgnoreCase};
}

// The order of `text` against the stored text at `offset`, without copying the stored one.
template <typename T>
int TxtFileBase<T>::CompareWithStored(const UnicodeString& text, uint32_t offset) const {
  UnicodeString spare;
  return nsStringTool::CompareView(text.view(), StoredView(offset, spare), OrderFlags());
}

// Whether two texts are one stored text: the order only finds the candidates.
template <typename T>
bool TxtFileBase<T>::SameStoredText(const UnicodeString& a, const UnicodeString& b) const {
  return caseSensitive_ ? a == b : a.CompareIC(b) == 0;
}

template <typename T>
bool TxtFileBase<T>::SameAsStored(const UnicodeString& text, std::u16string_view stored) const {
  return caseSensitive_ ? text.view() == stored : SameStoredText(text, UnicodeString(stored));
}

template <typename T>
bool TxtFileBase<T>::FindId(uint32_t id, int& position) const {
  // Ids are given in sequence from 1, so while none went, id k stands at position k - 1: one look
  // there spares the halving, whose every step reads a record header elsewhere in the image.
  if (id != 0 && id <= count_ && HeaderAt(idIndex_[id - 1]).Id == id) {
    position = static_cast<int>(id - 1);
    return true;
  }
  return BinarySearch(&id, position, idIndex_, sizeof(uint32_t), static_cast<int>(count_),
                      [this](const void* key, const void* record) {
                        uint32_t offset;
                        std::memcpy(&offset, record, sizeof offset);
                        const uint32_t wanted = *static_cast<const uint32_t*>(key);
                        const uint32_t stored = HeaderAt(offset).Id;
                        return wanted < stored ? -1 : (wanted > stored ? 1 : 0);
                      });
}

// The first entry that does not sort before `text`.
template <typename T>
int TxtFileBase<T>::LowerBound(const UnicodeString& text) const {
  EnsureTextOrder();
  int position = 0;
  BinarySearch(&text, position, textIndex_, sizeof(uint32_t), static_cast<int>(count_),
               [this](const void* key, const void* record) {
                 uint32_t offset;
                 std::memcpy(&offset, record, sizeof offset);
                 return CompareWithStored(*static_cast<const UnicodeString*>(key), offset);
               });
  return position;
}

// The entry that holds `text`, or the place after the texts that sort equal to it.
template <typename T>
typename TxtFileBase<T>::Found TxtFileBase<T>::FindText(const UnicodeString& text, bool exact) const {
  int position = LowerBound(text);
  for (; position < static_cast<int>(count_); ++position) {
    UnicodeString spare;
    const std::u16string_view stored = StoredView(textIndex_[position], spare);
    if (nsStringTool::CompareView(text.view(), stored, OrderFlags()) != 0) break;
    if (exact ? stored == text.view() : SameAsStored(text, stored)) return {true, position};
  }
  return {false, position};
}

// The text-index entry of the record at `offset`: among the texts that sort equal to its own, or,
// should the order have been disturbed, wherever it stands.
template <typename T>
int TxtFileBase<T>::TextIndexPosition(uint32_t offset) const {
  const UnicodeString text = WideTextAt(offset);
  for (int k = LowerBound(text); k < static_cast<int>(count_); ++k) {
    if (textIndex_[k] == offset) return k;
    if (CompareWithStored(text, textIndex_[k]) != 0) break;
  }
  for (uint32_t k = 0; k < count_; ++k) {
    if (textIndex_[k] == offset) return static_cast<int>(k);
  }
  return -1;
}

template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::TextOfId(uint32_t id) const {
  int position = 0;
  if (id == 0 || !FindId(id, position)) return Text();
  return TextAt(idIndex_[position]);
}

// ---- Lookups ----------------------------------------------------------------------------------

template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::getText(uint32_t id, uint32_t* length, bool followLink) const {
  std::shared_lock lock(lock_);
  int position = 0;
  if (id == 0 || !FindId(id, position)) return Text();
  const Header header = HeaderAt(idIndex_[position]);
  if (length) *length = header.Length;
  int linked = 0;
  if (followLink && header.Link != 0 && FindId(header.Link, linked)) return TextAt(idIndex_[linked]);
  return TextAt(idIndex_[position]);
}

template <typename T>
uint32_t TxtFileBase<T>::getCount() const {
  std::shared_lock lock(lock_);
  return count_;
}

template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::getTextByPos(int position, uint32_t& id, bool useLink) const {
  std::shared_lock lock(lock_);
  if (position < 0 || position >= static_cast<int>(count_)) return Text();
  EnsureTextOrder();
  const Header header = HeaderAt(textIndex_[position]);
  id = useLink ? header.Link : header.Id;
  return TextOfId(id);
}

template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::getTextIdLinkByPos(int position, uint32_t& id, uint32_t& link) const {
  std::shared_lock lock(lock_);
  if (position < 0 || position >= static_cast<int>(count_)) return Text();
  EnsureTextOrder();
  const Header header = HeaderAt(textIndex_[position]);
  id = header.Id;
  link = header.Link;
  return TextOfId(id);
}

template <typename T>
typename TxtFileBase<T>::Text TxtFileBase<T>::getTextByIdPos(int position, uint32_t& id, uint32_t& link) const {
  std::shared_lock lock(lock_);
  if (position < 0 || position >= static_cast<int>(count_)) return Text();
  const Header header = HeaderAt(idIndex_[position]);
  id = header.Id;
  link = header.Link;
  return TextOfId(id);
}

// The first entry that does not sort before `text`, or the last one; -1 for an empty pool or text.
template <typename T>
int TxtFileBase<T>::NearestPosition(const UnicodeString& text) const {
  if (count_ == 0 || text.IsEmpty()) return -1;
  return std::min(LowerBound(text), static_cast<int>(count_) - 1);
}

template <typename T>
uint32_t TxtFileBase<T>::FindNearestId(const UnicodeString& text) const {
  std::shared_lock lock(lock_);
  const int position = NearestPosition(text);
  return position < 0 ? 0 : HeaderAt(textIndex_[position]).Id;
}

template <typename T>
uint32_t TxtFileBase<T>::FindTextId(const UnicodeString& text) const {
  std::shared_lock lock(lock_);
  if (text.IsEmpty()) return 0;
  const Found found = FindText(text);
  return found.Hit ? HeaderAt(textIndex_[found.Position]).Id : 0;
}

template <typename T>
bool TxtFileBase<T>::IsLinkTarget(uint32_t id) const {
  std::shared_lock lock(lock_);
  if (id == 0) return false;
  for (uint32_t k = 0; k < count_; ++k) {
    if (HeaderAt(textIndex_[k]).Link == id) return true;
  }
  return false;
}

UnicodeString TxtFile<char16_t>::ZoekAanvulling(const UnicodeString& typed) const {
  std::shared_lock lock(lock_);
  const int position = autoComplete_ ? NearestPosition(typed) : -1;
  return position < 0 ? UnicodeString() : WideTextAt(textIndex_[position]);
}

void TxtFile<char16_t>::SetAutoComplete(bool on) {
  std::unique_lock lock(lock_);
  autoComplete_ = on;
}

bool TxtFile<char16_t>::GetAutoComplete() const {
  std::shared_lock lock(lock_);
  return autoComplete_;
}

// ---- Changes ----------------------------------------------------------------------------------

// Read-only mode (the flag with no owner) refuses every change, also those the rule lets through.
bool TxtFile<char16_t>::ChangeRefused() const { return ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0; }

void TxtFile<char16_t>::MarkChanged(bool flag) {
  dirty_ = dirty_ || flag;
  realDirty_ = true;
  NoteRecordFileChange();
  if (!direct_) unsaved_ = true;
  LogChangeFlags();
}

void TxtFile<char16_t>::LogChangeFlags() const {
  if (!DebugLogging.load(std::memory_order_relaxed)) return;
  DebugLog(displayName_ + u": dirty " + (dirty_ ? u"true" : u"false"));
  DebugLog(displayName_ + u": realdirty true");
}

void TxtFile<char16_t>::WriteHeaderAt(uint32_t offset, const Header& header) {
  WriteKeeping([&] {
    if (direct_) EditJournal::NoteWrite(fileName_, offset, sizeof header);
    stream_->Seek(offset, soBeginning);
    stream_->WriteBuffer(&header, sizeof header);
  });
  CopyIntoImage(offset, &header, sizeof header);
}

// Room for one more record in the image and both indexes, taken before anything is written, so
// that a record that reaches the file always reaches the image too.
bool TxtFile<char16_t>::ReserveRecord(uint32_t bytes) {
  if (bytes > UINT32_MAX - imageSize_) return false;
  const int64_t needed = int64_t{imageSize_} + bytes;
  if (imageInStream_) {
    // The stream's block grows without copying; room taken now keeps the record's writes from failing.
    if (!static_cast<TMemoryStream&>(*stream_).Reserve(needed)) return false;
    AttachImageToStream();
  } else if (MemCapacity(image_) < static_cast<uint64_t>(needed)) {
    // A large image grows by half at a time: growing it by the pool's own slack would copy the
    // whole image every few hundred notes. When that much cannot be had, the exact size may still be.
    const int64_t generous = std::max(needed, int64_t{imageSize_} + imageSize_ / 2);
    if (generous == needed || !MemResize(image_, imageSize_, generous)) {
      if (!MemResize(image_, imageSize_, needed)) return false;
    }
  }
  return MemReserveItem(textIndex_, count_, 4) && MemReserveItem(idIndex_, count_, 4);
}

// A torn last record (its append was cut short) would take the records appended after it for its
// own text: the file is cut back to where it begins before anything is appended.
void TxtFile<char16_t>::CutTornTail() {
  if (tornTail_ < 0) return;
  if (direct_) EditJournal::NoteWrite(fileName_, tornTail_, int64_t{imageSize_} - tornTail_);
  stream_->SetSize(tornTail_);
  if (!direct_) unsaved_ = true;  // the memory stream no longer matches the file
  LogLine(displayName_ + u": onvolledig record van " + IntToStr(imageSize_ - tornTail_) +
          u" bytes aan het einde verwijderd");
  imageSize_ = static_cast<uint32_t>(tornTail_);
  tornTail_ = -1;
}

bool TxtFile<char16_t>::DropTornTail() {
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  if (tornTail_ < 0 || WriteRefused() || !OpenLocked(1)) return false;
  CutTornTail();
  OpenLocked(0);
  return true;
}

// In a damaged file a refused header before the records may claim a length that ends past the end
// of the file; once a new record covers that end, the next Init could take the header for a whole
// record and skip the records behind it. The new record then starts after filler bytes (0xFF: no
// tag, no zero unit) that reach beyond such an end, so that the header stays refused.
uint32_t TxtFile<char16_t>::PaddingFor(uint32_t recordSize, size_t& covered) const {
  uint64_t start = imageSize_;
  covered = 0;
  while (covered < reachingPastEnd_.size() && reachingPastEnd_[covered] <= start + recordSize) {
    start = std::max(start, reachingPastEnd_[covered]);
    ++covered;
  }
  return static_cast<uint32_t>(std::min<uint64_t>(start - imageSize_, UINT32_MAX));
}

uint32_t TxtFile<char16_t>::Append(const UnicodeString& text, uint32_t folded, uint32_t id, uint32_t link,
                                   AppendKind kind, int textPosition, bool flag) {
  const uint64_t length = 2 * uint64_t(text.Length()) + 2;
  if (length > UINT32_MAX - kHeaderSize) return 0;
  const uint32_t recordSize = kHeaderSize + static_cast<uint32_t>(length);
  if (!OpenLocked(1)) return 0;
  if (text.view().find(u'\0') != std::u16string_view::npos) endsAtLength_ = false;
  CutTornTail();
  size_t covered = 0;
  const uint32_t padding = PaddingFor(recordSize, covered);
  if (padding > UINT32_MAX - recordSize || !ReserveRecord(padding + recordSize)) {
    OpenLocked(0);
    LogLine(u"Te weinig geheugen " + displayName_);
    Diag::SendError(u"Te weinig geheugen " + displayName_);
    throw Exception(Tr(u"Te weinig geheugen"));
  }
  Header header;
  const bool lead = kind == AppendKind::Text && imageSize_ == 0;
  header.Tag = lead ? (caseSensitive_ ? kTagCaseSensitive : kTagCaseInsensitive) : kTagNext;
  header.Id = id;
  header.Link = link;
  header.Length = static_cast<uint32_t>(length);
  ++changeCounter_;
  if (kind == AppendKind::Text && DebugLogging.load(std::memory_order_relaxed)) {
    DebugLog(displayName_ + u": write " + text);
  }
  WriteRecord(padding, header, text);
  if (kind == AppendKind::Text) {
    MarkChanged(flag);
  } else if (!direct_) {
    unsaved_ = true;
  }
  // The record is in the file: the image and indexes follow whether or not the reopen succeeds,
  // or the next text would get the same id.
  OpenLocked(0);
  const uint32_t offset = imageSize_ + padding;
  if (!imageInStream_) {
    std::memset(image_ + imageSize_, 0xFF, padding);
    std::memcpy(image_ + offset, &header, sizeof header);
    std::memcpy(image_ + offset + kHeaderSize, text.c_str(), header.Length);
  }
  imageSize_ = offset + recordSize;
  reachingPastEnd_.erase(reachingPastEnd_.begin(), reachingPastEnd_.begin() + static_cast<ptrdiff_t>(covered));
  int idPosition = 0;
  FindId(id, idPosition);
  // Room was reserved: neither insertion can fail.
  if (textPosition == kAppendUnordered) {
    textIndex_[count_] = offset;
    textOrderPending_.store(true, std::memory_order_release);
  } else {
    MemInsertItem(textIndex_, textPosition, count_, 4);
    textIndex_[textPosition] = offset;
    ++textSorted_;
  }
  MemInsertItem(idIndex_, idPosition, count_, 4);
  idIndex_[idPosition] = offset;
  ++count_;
  AddFolded(folded, offset);
  return id;
}

// Writes filler, header and text at the end of the file. A failed write leaves no partial record;
// inside an edit that keeps its changes in memory, the record is written to memory instead.
void TxtFile<char16_t>::WriteRecord(uint32_t padding, const Header& header, const UnicodeString& text) {
  auto fail = [this](const UnicodeString& reason = UnicodeString()) {
    const UnicodeString failure =
        u"Kan recordinformatie niet schrijven naar " + displayName_ + (reason.IsEmpty() ? u"" : u"\r\n" + reason);
    LogLine(failure);
    EditJournal::NoteFailure(fileName_, failure);
    // Left open for writing, the file would stay locked against the packing of every later save.
    OpenLocked(0);
    throw Exception(failure);
  };
  const int64_t end = stream_->Seek(0, soEnd);
  // The file is not the image any more: appending would put the offsets of both out of step.
  if (end != imageSize_) fail();
  const uint32_t bytes = padding + sizeof header + header.Length;
  auto write = [&] {
    if (direct_) EditJournal::NoteWrite(fileName_, end, bytes);
    stream_->Seek(end, soBeginning);
    if (padding > 0) {
      const std::string filler(padding, '\xFF');
      stream_->WriteBuffer(filler.data(), padding);
    }
    stream_->WriteBuffer(&header, sizeof header);
    FaultPoint("txtfile-append-header");
    stream_->WriteBuffer(text.c_str(), header.Length);  // the text and its terminating zero
  };
  try {
    write();
  } catch (const std::exception& e) {
    Diag::SendException(u"objTxtFile::indexCreate", e);
    try {
      stream_->SetSize(end);
    } catch (const std::exception&) {
      tornTail_ = end;
    }
    const UnicodeString reason = RecordFileSupport::MessageOf(e);
    // The image, now the memory stream, takes the room the file's copy of it had reserved.
    if (!FallBackToMemoryLocked(displayName_ + u": " + reason) || !ReserveRecord(bytes)) fail(reason);
    try {
      write();
    } catch (const std::exception& again) {
      fail(RecordFileSupport::MessageOf(again));
    }
  }
  FaultPoint("txtfile-append-written");
}

uint32_t TxtFile<char16_t>::Update(uint32_t id, const char16_t* text, bool flag) {
  if (WriteRefused()) return 0;
  if (id != 0 && text == nullptr) return Delete(id, flag);
  if (text == nullptr || *text == 0) return 0;
  return indexCreate(text, flag);
}

// As Update(0, text.c_str(), flag), without building the text a second time.
uint32_t TxtFile<char16_t>::WriteString(const UnicodeString& text, bool flag) {
  // A zero unit inside ends the text there, as it does for a zero-ended string.
  if (text.view().find(u'\0') != std::u16string_view::npos) return Update(0, text.c_str(), flag);
  if (WriteRefused() || text.IsEmpty()) return 0;
  return FindOrAppend(text, flag);
}

uint32_t TxtFile<char16_t>::WriteExact(const UnicodeString& text, bool flag) {
  if (text.view().find(u'\0') != std::u16string_view::npos) return WriteExact(UnicodeString(text.c_str()), flag);
  if (WriteRefused() || text.IsEmpty()) return 0;
  return FindOrAppend(text, flag, true);
}

uint32_t TxtFile<char16_t>::indexCreate(const char16_t* text, bool flag) {
  if (WriteRefused() || text == nullptr || *text == 0) return 0;
  return FindOrAppend(UnicodeString(text), flag);
}

// `value` is not empty and holds no zero unit.
// One hash serves both tables: the folded one, which equal texts share as well as texts equal
// but for case.
uint32_t TxtFile<char16_t>::FindOrAppend(const UnicodeString& value, bool flag, bool exact) {
  const uint32_t folded = CaseFoldedHash(value.view());
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  if (const uint32_t known = KnownId(value, folded, exact)) return known;
  uint32_t offset = 0;
  int textPosition = 0;
  if (FindStored(value, folded, exact, offset, textPosition)) {
    RememberOffset(value, folded, offset);
    return HeaderAt(offset).Id;
  }
  const uint32_t highest = count_ == 0 ? 0 : HeaderAt(idIndex_[count_ - 1]).Id;
  if (highest == UINT32_MAX) return 0;
  return Append(value, folded, highest + 1, 0, AppendKind::Text, textPosition, flag);
}

// What the search of the text order would answer for `text`: true with the record's offset, or
// false with the text-index position that a new record takes (kAppendUnordered: after the ordered
// texts, to be sorted in when the order is next needed).
bool TxtFile<char16_t>::FindStored(const UnicodeString& text, uint32_t folded, bool exact, uint32_t& offset,
                                   int& textPosition) {
  textPosition = kAppendUnordered;
  switch (FindFolded(text, folded, exact, offset)) {
    case Candidates::One:
      return true;
    case Candidates::None:
      return false;
    case Candidates::Several:
      break;
  }
  // Which of them the search answers depends on the text order.
  const Found found = FindText(text, exact);
  textPosition = found.Position;
  if (found.Hit) offset = textIndex_[found.Position];
  return found.Hit;
}

// The search answers a record only when it holds a text that it takes for `text` and that sorts
// equal to it; every such record has the folded hash of `text`. One of them is the search's
// answer; with none the text is new. Several (or no folded index, when memory runs out) leave
// the choice to the search.
TxtFile<char16_t>::Candidates TxtFile<char16_t>::FindFolded(const UnicodeString& text, uint32_t folded, bool exact,
                                                            uint32_t& offset) {
  if (!EnsureFolded()) return Candidates::Several;
  int matches = 0;
  folded_.ForEach(folded, [&](uint32_t candidate) {
    if (HeaderAt(candidate).Id == 0) return;  // deleted
    if (!StoredTakes(candidate, text, exact)) return;
    ++matches;
    offset = candidate;
  });
  if (matches == 0) return Candidates::None;
  return matches == 1 ? Candidates::One : Candidates::Several;
}

// Built at the first text written, not at opening: most pools are only read.
bool TxtFile<char16_t>::EnsureFolded() {
  if (foldedReady_) return true;
  try {
    FoldedTexts built;
    for (uint32_t k = 0; k < count_; ++k) {
      UnicodeString spare;
      built.Add(CaseFoldedHash(StoredView(idIndex_[k], spare)), idIndex_[k]);
    }
    folded_ = std::move(built);
  } catch (const std::bad_alloc&) {
    return false;
  }
  foldedReady_ = true;
  return true;
}

// Every record that the lookups are to know goes into the folded index; when that runs out of
// memory the index is dropped, and built again at the next lookup.
void TxtFile<char16_t>::AddFolded(uint32_t folded, uint32_t offset) {
  if (!foldedReady_) return;
  try {
    folded_.Add(folded, offset);
  } catch (const std::bad_alloc&) {
    folded_.Clear();
    foldedReady_ = false;
  }
}

// Whether the record at `offset` holds a text that the search takes for `text` and that sorts
// equal to it.
bool TxtFile<char16_t>::StoredTakes(uint32_t offset, const UnicodeString& text, bool exact) const {
  UnicodeString spare;
  const std::u16string_view stored = StoredView(offset, spare);
  if (stored == text.view()) return true;  // as asked, the usual case: it compares equal to itself
  if (exact || !SameAsStored(text, stored)) return false;
  return nsStringTool::CompareView(text.view(), stored, OrderFlags()) == 0;
}

// The id of the record remembered for `text`, while it still holds a text that the search would take
// for it; 0 otherwise. What the search answered stays its answer, also where the text order would
// now answer another record that takes it: a text that indexCreate appends is never one the search
// would take for a stored text, or it would have been found.
uint32_t TxtFile<char16_t>::KnownId(const UnicodeString& text, uint32_t folded, bool exact) {
  const uint32_t* known = knownIds_.Find(text, folded);
  // Records stay where they are until the pool is loaded again; a deleted one has id 0.
  if (!known || HeaderAt(*known).Id == 0 || !StoredTakes(*known, text, exact)) return 0;
  return HeaderAt(*known).Id;
}

void TxtFile<char16_t>::RememberOffset(const UnicodeString& text, uint32_t folded, uint32_t offset) {
  constexpr size_t kBudget = size_t{8} << 20;  // bytes per pool, roughly; beyond it nothing is added
  constexpr size_t kEntryOverhead = 64;
  if (uint32_t* known = knownIds_.Find(text, folded)) {
    *known = offset;
    return;
  }
  const size_t bytes = kEntryOverhead + 2 * static_cast<size_t>(text.Length());
  if (knownBytes_ + bytes > kBudget) return;
  try {
    knownIds_.Add(text, folded, offset);
    knownBytes_ += bytes;
  } catch (const std::bad_alloc&) {
    // Only a shortcut is lost.
  }
}

uint32_t TxtFile<char16_t>::Delete(uint32_t id, bool flag) {
  if (WriteRefused()) return 0;
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  int position = 0;
  if (id == 0 || !FindId(id, position)) return 0;
  // Sorted before the file changes: a sort that fails then leaves the file and indexes in step.
  EnsureTextOrder();
  const uint32_t offset = idIndex_[position];
  if (!OpenLocked(1)) return 0;
  DebugLog(displayName_ + u": del text id" + IntToStr(id));
  ++changeCounter_;
  Header header = HeaderAt(offset);
  header.Id = 0;
  WriteHeaderAt(offset, header);
  FaultPoint("txtfile-delete-written");
  MarkChanged(flag);
  // As for an append: the file says deleted, so the indexes must too.
  OpenLocked(0);
  const int textPosition = TextIndexPosition(offset);
  if (textPosition >= 0) MemRemoveItem(textIndex_, textPosition, count_, 4);
  MemRemoveItem(idIndex_, position, count_, 4);
  --count_;
  textSorted_ = count_;  // the order was made whole above
  return 0;
}

bool TxtFile<char16_t>::SetLink(uint32_t id, uint32_t link, bool flag) {
  if (id == link) return true;  // a text cannot sort as itself
  if (ChangeRefused()) return false;
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  int position = 0;
  if (!FindId(id, position)) return false;
  const uint32_t offset = idIndex_[position];
  if (!OpenLocked(1)) return false;
  ++changeCounter_;
  Header header = HeaderAt(offset);
  header.Link = link;
  WriteHeaderAt(offset, header);
  MarkChanged(flag);
  return OpenLocked(0);
}

bool TxtFile<char16_t>::SetCaseSensitive(bool value) {
  if (ChangeRefused()) return IsCaseSensitive();
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  // In memory mode the switch is saved and reloaded; a refused save would lose it and every
  // change since the last one.
  if (!direct_ && WriteRefused()) return caseSensitive_;
  if (imageSize_ < 4 || !IsTag(ReadU32(image_))) {
    // No lead tag to rewrite: the first text written takes its tag from the flag. Texts already
    // read were ordered under the old rule.
    ForgetKnownIds();
    caseSensitive_ = value;
    return value;
  }
  if (!OpenLocked(1)) return caseSensitive_;
  const uint32_t tag = value ? kTagCaseSensitive : kTagCaseInsensitive;
  if (direct_) EditJournal::NoteWrite(fileName_, 0, sizeof tag);
  stream_->Seek(0, soBeginning);
  stream_->WriteBuffer(&tag, sizeof tag);
  CopyIntoImage(0, &tag, sizeof tag);
  dirty_ = true;
  realDirty_ = true;
  NoteRecordFileChange();
  if (!direct_) unsaved_ = true;
  LogChangeFlags();
  if (!OpenLocked(0)) return caseSensitive_;
  FlushLocked();
  CloseLocked();
  InitLocked(listKind_, value);
  caseSensitive_ = value;
  return value;
}

uint32_t TxtFile<char16_t>::AppendWithId(const char16_t* text, uint32_t id, uint32_t link) {
  if (text == nullptr || *text == 0 || id == 0 || ChangeRefused()) return 0;
  const UnicodeString value(text);
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  int idPosition = 0;
  if (FindId(id, idPosition)) return 0;        // ids stay unique
  const int textPosition = LowerBound(value);  // an equal text does not stop the append
  ForgetKnownIds();  // an equal text goes before the one the search found so far
  // Only the folded index takes the hash: while it is not built, the folding is spared.
  const uint32_t folded = foldedReady_ ? CaseFoldedHash(value.view()) : 0;
  return Append(value, folded, id, link, AppendKind::Conversion, textPosition, false);
}

bool TxtFile<char16_t>::ChangeText(const UnicodeString& text, bool flag) {
  if (WriteRefused() || text.IsEmpty()) return false;
  ErrorBox box(*this);
  std::unique_lock lock(lock_);
  const Found found = FindText(text);
  if (!found.Hit) return false;
  const uint32_t offset = textIndex_[found.Position];
  if (WideTextAt(offset).Length() != text.Length()) return false;  // rewritten in place only
  if (!OpenLocked(1)) return false;
  DebugLog(fileName_ + u": change " + text);
  ++changeCounter_;
  const uint32_t bytes = 2 * static_cast<uint32_t>(text.Length());
  if (text.view().find(u'\0') != std::u16string_view::npos) endsAtLength_ = false;
  WriteKeeping([&] {
    if (direct_) EditJournal::NoteWrite(fileName_, int64_t{offset} + kHeaderSize, bytes);
    stream_->Seek(offset + kHeaderSize, soBeginning);
    stream_->WriteBuffer(text.c_str(), bytes);
  });
  CopyIntoImage(offset + kHeaderSize, text.c_str(), bytes);
  MarkChanged(flag);
  return OpenLocked(0);
}

uint32_t TxtFile<char16_t>::CopyText(TxtFile& target, const TxtFile& source, uint32_t id) {
  UnicodeString text;
  UnicodeString linked;
  {
    std::shared_lock lock(source.lock_);
    int position = 0;
    if (id == 0 || !source.FindId(id, position)) return 0;
    text = source.WideTextAt(source.idIndex_[position]);
    const uint32_t link = source.HeaderAt(source.idIndex_[position]).Link;
    if (link != 0 && source.FindId(link, position)) linked = source.WideTextAt(source.idIndex_[position]);
  }
  const uint32_t copy = target.WriteString(text, true);
  if (copy == 0 || linked.IsEmpty()) return copy;
  const uint32_t linkCopy = target.WriteString(linked, true);
  if (linkCopy != 0) target.SetLink(copy, linkCopy, true);
  return copy;
}

template <typename T>
bool TxtFileBase<T>::ReplaceImage(std::string_view bytes) {
  std::unique_lock lock(lock_);
  if (direct_ || WriteRefused() || bytes.size() > UINT32_MAX) return false;
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->Seek(0, soBeginning);
  FreeBuffers();
  stream_ = std::move(memory);
  AttachImageToStream();
  imageSize_ = static_cast<uint32_t>(bytes.size());
  const uint32_t lead = imageSize_ >= 4 ? ReadU32(image_) : 0;
  if (lead == kTagCaseSensitive) caseSensitive_ = true;
  if (lead == kTagCaseInsensitive) caseSensitive_ = false;
  if (imageSize_ != 0 && !BuildIndex()) FailUnlogged(u"Geen index gemaakt voor " + displayName_);
  dirty_ = true;
  realDirty_ = true;
  unsaved_ = true;
  NoteRecordFileChange();
  return true;
}

template class TxtFileBase<char16_t>;
template class TxtFileBase<char>;
