#pragma once
// What the record files of every kind share: their log lines, the attribute marks they set on disk,
// the report of a file that cannot be opened, and the crash-safe replacement of a whole file.
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/UnicodeString.h"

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

// Whether a replacement of `fileName` would now be staged (see ReplaceWithCopy).
bool IsStaged(const UnicodeString& fileName);

// The scope in which the rewrites of whole record files of one folder go into one set, written all
// together or not at all (see AtomicFileSet). Scopes nest; the innermost one counts.
class StagedReplacements {
 public:
  explicit StagedReplacements(AtomicFileSet& set);
  ~StagedReplacements();
  StagedReplacements(const StagedReplacements&) = delete;
  StagedReplacements& operator=(const StagedReplacements&) = delete;

 private:
  AtomicFileSet* outer_;
};

}  // namespace RecordFileSupport
