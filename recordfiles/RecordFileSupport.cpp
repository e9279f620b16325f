#include "recordfiles/RecordFileSupport.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <string>

#include "core/MessageBoxes.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/abcFile.h"

namespace RecordFileSupport {

void LogLine(const UnicodeString& text) { FrmLog->Write(text); }

void SetAttributes(const UnicodeString& path, uint32_t attributes) { SetFileAttributesLogged(path, attributes); }

UnicodeString MessageOf(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message;
  return UnicodeString::FromUtf8(e.what());
}

void ReportOpenFailure(const UnicodeString& title, const std::exception& e, const UnicodeString& fileName,
                       const UnicodeString& displayName) {
  Diag::SendException(title, e);
  // The folder that holds the tree: the parent of the work folder.
  const UnicodeString treeFolder = ExtractParentFolder(ExtractParentFolder(fileName));
  const UnicodeString text = GetOpenErrorText(fileName, displayName, treeFolder);
  if (IsMainThread()) {
    ShowError(text);
    return;
  }
  LogLine(text);
  Diag::SendError(text);
}

namespace {
thread_local AtomicFileSet* stagingSet = nullptr;
// The place reserved for this thread's stages in the set, when it stages beside other threads.
thread_local std::optional<AtomicFileSet::Place> stagingPlace;
}  // namespace

StagedReplacements::StagedReplacements(AtomicFileSet& set)
    : outerSet_(stagingSet), outerPlace_(stagingPlace) {
  stagingSet = &set;
  stagingPlace.reset();
}

StagedReplacements::StagedReplacements(AtomicFileSet& set, AtomicFileSet::Place place)
    : outerSet_(stagingSet), outerPlace_(stagingPlace) {
  stagingSet = &set;
  stagingPlace = place;
}

StagedReplacements::~StagedReplacements() {
  stagingSet = outerSet_;
  stagingPlace = outerPlace_;
}

namespace {

std::atomic<uint64_t> parallelFlushesFrom{kParallelFlushesFrom};
// The relation index and the persons' file are well over half of a large tree's bytes, each on a
// thread of its own; two more threads write the other files in that time (measured: eight threads
// were no faster than four).
constexpr size_t kMostFlushThreads = 4;

// The flushes of one staged save, taken by the threads one at a time, the largest first.
class SharedFlushes {
 public:
  SharedFlushes(const std::vector<FileFlush>& flushes, AtomicFileSet& set)
      : flushes_(flushes), set_(set), saver_(RecordFilesThreadId()), failures_(flushes.size()) {
    places_.reserve(flushes.size());
    for (size_t i = 0; i < flushes.size(); ++i) places_.push_back(set.ReservePlace());
    bySize_.resize(flushes.size());
    std::iota(bySize_.begin(), bySize_.end(), size_t{0});
    std::stable_sort(bySize_.begin(), bySize_.end(),
                     [&](size_t a, size_t b) { return flushes[a].Bytes > flushes[b].Bytes; });
  }

  // Runs the flushes not yet taken until none is left.
  void Work() {
    for (size_t k = next_++; k < bySize_.size(); k = next_++) RunOne(bySize_[k]);
  }

  void ThrowFirstFailure() const {
    for (const std::exception_ptr& failure : failures_) {
      if (failure) std::rethrow_exception(failure);
    }
  }

 private:
  void RunOne(size_t i) {
    try {
      const StagedReplacements staged(set_, places_[i]);
      const ActingForThread acting(saver_);
      flushes_[i].Run();
    } catch (...) {
      failures_[i] = std::current_exception();
    }
  }

  const std::vector<FileFlush>& flushes_;
  AtomicFileSet& set_;
  const uint32_t saver_;
  std::vector<AtomicFileSet::Place> places_;  // by the flushes' order
  std::vector<size_t> bySize_;                // the flushes' numbers, largest first
  std::vector<std::exception_ptr> failures_;  // by the flushes' order; each written by one thread
  std::atomic<size_t> next_{0};
};

void RunSideBySide(const std::vector<FileFlush>& flushes, AtomicFileSet& set) {
  SharedFlushes shared(flushes, set);
  RunOnThreads(std::min(kMostFlushThreads, flushes.size()), [&shared] { shared.Work(); });
  shared.ThrowFirstFailure();
}

}  // namespace

void RunFlushes(const std::vector<FileFlush>& flushes) {
  uint64_t bytes = 0;
  for (const FileFlush& flush : flushes) bytes += flush.Bytes;
  if (stagingSet && !flushes.empty() && bytes >= parallelFlushesFrom.load(std::memory_order_relaxed)) {
    RunSideBySide(flushes, *stagingSet);
    return;
  }
  for (const FileFlush& flush : flushes) flush.Run();
}

uint64_t SetParallelFlushesFrom(uint64_t bytes) { return parallelFlushesFrom.exchange(bytes); }

bool IsStaged(const UnicodeString& fileName) { return stagingSet && stagingSet->Holds(fileName); }

bool ImageNeedsWriting(const UnicodeString& fileName, bool unsaved, int64_t size) {
  return unsaved || FileSystem::FileSize(fileName) != size;
}

uint64_t UnsavedImageBytes(const TStream* stream, bool direct, bool unsaved) {
  return stream && !direct && unsaved ? static_cast<uint64_t>(stream->Size()) : 0;
}

bool ReplaceWithCopy(const UnicodeString& fileName, const UnicodeString& copySuffix, std::string_view head,
                     std::string_view tail, const char* faultName, std::function<void()> abandoned) {
  if (IsStaged(fileName)) {
    // The copy carries the marks of a written record file already, so that the commit's rename
    // is all that is left to do.
    AtomicFileSet& set = *stagingSet;
    // One place for the copy and its undo step: the undo steps then keep the order of the files.
    const AtomicFileSet::Place place = stagingPlace ? *stagingPlace : set.ReservePlace();
    const UnicodeString copy = set.StageAt(place, fileName, head, tail);
    SetAttributes(copy, kReadOnlyArchive);
    if (abandoned) set.OnAbandonAt(place, std::move(abandoned));
    FaultPoint((std::string(faultName) + "-copy-written").c_str());
    return false;
  }
  const UnicodeString copy = fileName + copySuffix;
  FileSystem::WriteFileDurable(copy, head, tail);
  FaultPoint((std::string(faultName) + "-copy-written").c_str());
  if (!FileSystem::MoveFileReplacing(copy, fileName)) {
    const UnicodeString reason = FileSystem::LastErrorText();
    FileSystem::DeleteFile(copy);
    throw EWriteError(u"Kan bestand niet hernoemen: " + copy + u" (" + reason + u")");
  }
  FaultPoint((std::string(faultName) + "-renamed").c_str());
  // The contents are in place; only the durability of the rename is in doubt.
  if (!FileSystem::SyncFolder(ExtractParentFolder(fileName))) {
    LogLine(fileName + u": " + FileSystem::LastErrorText());
  }
  return true;
}

}  // namespace RecordFileSupport
