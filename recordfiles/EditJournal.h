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
//
// A file that can go on without the disk (it holds the change in memory) takes a failed write as
// kept instead (KeepInMemory): it carries on in memory mode, and the edit runs to its end. Such an
// edit is not committed: before the files are put back, the caller takes every file of the tree
// into memory as it stands, so that memory holds the whole edit and the folder what it held before.
#include <functional>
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
  // Kept: the edit was not written but is whole in memory, every file taken into memory by `keep`;
  // FilesPutBack tells whether the folder was put back as it was before the edit.
  struct Outcome {
    std::vector<UnicodeString> Failures;
    bool Undone = false;
    bool Kept = false;
    bool FilesPutBack = true;
  };
  // Ends the edit (see above) when this is the outermost scope. `keep` takes every file of the tree
  // into memory; it runs only for an edit whose failed writes were all kept.
  Outcome Finish(const std::function<void()>& keep = {});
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

// Called where a write of a file in the scope's folder failed, by a file that then goes on in memory
// mode with the change; answers whether a scope took it (else the file fails as before).
bool KeepInMemory(const UnicodeString& path, const UnicodeString& message);
// Whether the open scope holds `path` and keeps its edit in memory: later failures of the same
// edit are kept too, so that the edit stays whole.
bool KeepsInMemory(const UnicodeString& path);

}  // namespace EditJournal
