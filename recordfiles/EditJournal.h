#pragma once
// One edit of a tree in direct mode, written all or nothing.
//
// While a Scope is open on a thread, the record files of its folder keep a journal of what their
// direct writes replace: a data file or text pool notes, before each write in place, the length it
// had when the edit began and the bytes the write covers; an index or link file's rewrite is staged
// in one set (AtomicFileSet) and reaches its file only when the edit ends without a failure. A
// failed write notes its message. When the outermost scope ends, a clean edit commits the staged
// rewrites; an edit with a failure (or whose commit fails) drops them and puts every noted file back
// as it was, so that the folder holds what it held before the edit. The caller then reloads what
// memory holds of the files and reports the messages.
//
// Putting back needs no new room on the disk and no change to the folder: it overwrites bytes
// that were there and cuts files to their old lengths.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordFileSupport.h"

namespace EditJournal {

class Scope {
 public:
  // `markName` is the commit mark of the folder's sets, which the opening recovers after a crash.
  Scope(const UnicodeString& folder, const UnicodeString& markName);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // How an edit ended: no failures when it reached the folder whole (and always for an inner
  // scope). With failures it was undone, unless its set had already counted as written when the
  // commit failed: the edit then stays, and the next recovery of the folder's mark completes it.
  struct Outcome {
    std::vector<UnicodeString> Failures;
    bool Undone = false;
  };
  // Ends the edit (see above) when this is the outermost scope.
  Outcome Finish();
  bool IsOutermost() const { return journal_ != nullptr; }

  struct Journal;

 private:
  std::unique_ptr<Journal> journal_;
  bool finished_ = false;
};

// Called by a file in direct mode before it writes `length` bytes at `offset` of `path`, or cuts
// it to `offset` (length: what the cut takes away). Nothing when no scope holds the file's folder.
// Throws when the bytes to keep cannot be read: the write must then not be made.
void NoteWrite(const UnicodeString& path, int64_t offset, int64_t length);

// Called where a write of a file in the scope's folder failed; answers whether a scope took it
// (the edit will then be undone and the message reported).
bool NoteFailure(const UnicodeString& path, const UnicodeString& message);

}  // namespace EditJournal
