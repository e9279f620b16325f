#pragma once
// What the record files of every kind share: their log lines, the attribute marks they set on disk,
// the report of a file that cannot be opened, and the crash-safe replacement of a whole file.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/UnicodeString.h"

class TStream;

namespace RecordFileSupport {

// The original platform's attribute words as the record files set them: normal while a file is
// written, read-only between writes, read-only and archive once it has been changed.
inline constexpr uint32_t kNormal = 128;
inline constexpr uint32_t kReadOnly = 1;
inline constexpr uint32_t kReadOnlyArchive = 33;

// A line of the program log. Step-by-step lines are written only while DebugLogging is set; the
// callers test it before they build the text, which the record operations would otherwise pay
// for on every record.
void LogLine(const UnicodeString& text);

// Sets the marks through the logged setter; as everywhere in the record files, the result is not
// looked at (a mark that cannot be set never stops the work).
void SetAttributes(const UnicodeString& path, uint32_t attributes);

// The message of a caught exception.
UnicodeString MessageOf(const std::exception& e);

// A record file that cannot be opened: the exception goes to the diagnostic sink under `title`, and
// the reason (missing, in use, unknown) to the user. The error box is shown only on the
// user-interface thread; a worker, which holds its file's lock here and must not wait for a box,
// writes the reason to the program log and the diagnostic sink instead.
void ReportOpenFailure(const UnicodeString& title, const std::exception& e, const UnicodeString& fileName,
                       const UnicodeString& displayName);

// Replaces the file `fileName` whole by `head` and `tail`, so that a crash at any moment leaves
// either the old or the new contents under its name: the new copy is written as fileName +
// copySuffix and synced, renamed over the file, and the folder synced. A leftover copy is what the
// file's initialisation recognises and discards. Calls the fault points `faultName` +
// "-copy-written" and + "-renamed". Throws when the copy cannot be written or renamed; the old file
// then stays as it was.
//
// While a StagedReplacements scope is open on this thread for the file's folder, the new contents
// are only staged in its set (already marked read-only and archive) and reach the file with the
// set's Commit, together with the other files of the set; `abandoned` then runs when the set is
// given up instead. Answers true when the file was replaced now, false when it was staged.
bool ReplaceWithCopy(const UnicodeString& fileName, const UnicodeString& copySuffix, std::string_view head,
                     std::string_view tail, const char* faultName, std::function<void()> abandoned = {});
inline bool ReplaceWithCopy(const UnicodeString& fileName, const UnicodeString& copySuffix, std::string_view bytes,
                            const char* faultName, std::function<void()> abandoned = {}) {
  return ReplaceWithCopy(fileName, copySuffix, bytes, {}, faultName, std::move(abandoned));
}

// Whether a memory image of `size` bytes must be written over `fileName` at a save: when it holds
// unsaved changes, and when the file has gone or changed its size meanwhile. An image that is the
// file already is left in place and only marked saved.
bool ImageNeedsWriting(const UnicodeString& fileName, bool unsaved, int64_t size);

// The bytes that a save writes of a file kept as a memory image `stream` (none when there is no
// image, the file is written directly, or the image holds no unsaved changes).
uint64_t UnsavedImageBytes(const TStream* stream, bool direct, bool unsaved);

// Whether a replacement of `fileName` would now be staged (see ReplaceWithCopy).
bool IsStaged(const UnicodeString& fileName);

// The scope in which the rewrites of whole record files of one folder go into one set, written all
// together or not at all (see AtomicFileSet). Scopes nest; the innermost one counts. A thread that
// stages into the set beside others opens its scope with the place reserved for its work: what it
// stages then keeps that place in the set's order.
class StagedReplacements {
 public:
  explicit StagedReplacements(AtomicFileSet& set);
  StagedReplacements(AtomicFileSet& set, AtomicFileSet::Place place);
  ~StagedReplacements();
  StagedReplacements(const StagedReplacements&) = delete;
  StagedReplacements& operator=(const StagedReplacements&) = delete;

 private:
  AtomicFileSet* outerSet_;
  std::optional<AtomicFileSet::Place> outerPlace_;
};

// One file's flush in a save, and about the bytes it writes (abcFile::FlushBytes).
struct FileFlush {
  std::function<void()> Run;
  uint64_t Bytes = 0;
};

// Runs the flushes of a save, each whole, and returns when all have ended.
//
// Inside a staged save (a StagedReplacements scope open on this thread) whose flushes write
// kParallelFlushesFrom bytes or more in all (see SetParallelFlushesFrom), they run on several threads at once, the largest
// first, this thread among them: writing the fresh copies is most of a large save's time, and the
// kernel writes different files side by side. Each flush stages at a place reserved in the order
// of the list, so the set is the same as one thread makes it, and runs as if on this thread under
// the exclusive-access rule (see ActingForThread). When flushes fail, the others still run to their
// end; then the exception of the first that failed, in the order of the list, is thrown here as
// it was thrown (the set is to be given up).
//
// Otherwise, and so for every small tree, they run one after the other in the order of the list,
// the first failure ending the run.
void RunFlushes(const std::vector<FileFlush>& flushes);

// The bytes in all from which a staged save flushes on several threads.
inline constexpr uint64_t kParallelFlushesFrom = uint64_t{32} << 20;
// Sets that threshold and answers the one it replaces: tests take the road with small files.
uint64_t SetParallelFlushesFrom(uint64_t bytes);

}  // namespace RecordFileSupport
