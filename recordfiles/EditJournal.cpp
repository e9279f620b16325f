#include "recordfiles/EditJournal.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"

namespace EditJournal {

namespace {

// What an edit replaced in one file: its length before the edit and, in the order they were
// noted, the bytes each write in place covered.
struct FileBefore {
  int64_t Size = 0;
  std::vector<std::pair<int64_t, std::string>> Ranges;
};

thread_local Scope::Journal* t_active = nullptr;

}  // namespace

struct Scope::Journal {
  Journal(const UnicodeString& folder, const UnicodeString& markName)
      : MarkName(markName), Set(folder, markName), Staged(std::in_place, Set) {}
  UnicodeString MarkName;
  AtomicFileSet Set;
  std::optional<RecordFileSupport::StagedReplacements> Staged;
  std::map<UnicodeString, FileBefore> Files;
  std::vector<UnicodeString> Failures;
  std::vector<UnicodeString> Kept;
};

namespace {

std::string ReadRange(const UnicodeString& path, int64_t offset, int64_t length) {
  std::string bytes(static_cast<size_t>(length), '\0');
  TFileStream file(path, fmOpenRead | fmShareDenyNone | fmNoFollow);
  file.Seek(offset, soBeginning);
  file.ReadBuffer(bytes.data(), length);
  return bytes;
}

// Back to the length of before, then the oldest bytes last: a range written twice ends as it was.
void PutBack(const UnicodeString& path, const FileBefore& before) {
  FileSystem::SetFileAttributes(path, FileSystem::faNormal);
  {
    TFileStream file(path, fmOpenWrite | fmShareDenyNone | fmNoFollow);
    file.SetSize(before.Size);
    for (auto range = before.Ranges.rbegin(); range != before.Ranges.rend(); ++range) {
      file.Seek(range->first, soBeginning);
      file.WriteBuffer(range->second.data(), static_cast<int64_t>(range->second.size()));
    }
  }
  // Read-only, as every record file is between its changes.
  FileSystem::SetFileAttributes(path, FileSystem::faReadOnly);
}

Scope::Outcome FinishCommitted(Scope::Journal& journal) {
  if (AtomicFileSet::Recover(journal.Set.Folder(), journal.MarkName) != AtomicFileSet::Recovery::Failed) return {};
  Scope::Outcome outcome;
  outcome.Failures = std::move(journal.Failures);
  return outcome;
}

// The files go back as they were; failures to do so are added to `failures`.
bool PutBackAll(Scope::Journal& journal, std::vector<UnicodeString>& failures) {
  bool whole = true;
  for (const auto& [path, before] : journal.Files) {
    try {
      PutBack(path, before);
    } catch (const std::exception& e) {
      failures.push_back(path + u": " + RecordFileSupport::MessageOf(e));
      whole = false;
    }
  }
  return whole;
}

// Memory holds the edit: nothing staged is committed, and the folder goes back as it was.
Scope::Outcome KeepEdit(Scope::Journal& journal, const std::function<void()>& keep) {
  Scope::Outcome outcome;
  outcome.Kept = true;
  outcome.Failures = std::move(journal.Kept);
  try {
    if (keep) keep();
  } catch (const std::exception& e) {
    // A file that memory could not take keeps the edit on disk: the folder is left as it is.
    outcome.Failures.push_back(RecordFileSupport::MessageOf(e));
    outcome.FilesPutBack = false;
    return outcome;
  }
  outcome.FilesPutBack = PutBackAll(journal, outcome.Failures);
  return outcome;
}

}  // namespace

Scope::Scope(const UnicodeString& folder, const UnicodeString& markName) {
  if (t_active) return;  // an inner scope belongs to the edit already open
  journal_ = std::make_unique<Journal>(folder, markName);
  t_active = journal_.get();
}

Scope::~Scope() {
  if (journal_ && !finished_) Finish();
}

Scope::Outcome Scope::Finish(const std::function<void()>& keep) {
  if (!journal_ || finished_) return {};
  finished_ = true;
  t_active = nullptr;
  Journal& journal = *journal_;
  journal.Staged.reset();
  if (journal.Failures.empty() && !journal.Kept.empty()) {
    Outcome outcome = KeepEdit(journal, keep);
    journal_.reset();
    return outcome;
  }
  // A failure that could not be kept undoes the edit, and with it what was kept.
  for (UnicodeString& kept : journal.Kept) journal.Failures.push_back(std::move(kept));
  if (journal.Failures.empty() && !journal.Set.IsEmpty()) {
    try {
      journal.Set.Commit();
    } catch (const std::exception& e) {
      journal.Failures.push_back(RecordFileSupport::MessageOf(e));
      // Past its mark the set is the edit's: what it did not rename yet is renamed now, or by the
      // recovery of the next opening, so the other files must keep the edit too.
      if (journal.Set.CountsAsWritten()) return FinishCommitted(journal);
      // Every write of the edit was made, to the files or their staged copies: memory holds it whole.
      journal.Kept.push_back(journal.Failures.back());
      journal.Failures.pop_back();
      Outcome outcome = KeepEdit(journal, keep);
      journal_.reset();
      return outcome;
    }
  }
  if (journal.Failures.empty()) return {};
  Outcome outcome;
  outcome.Undone = true;
  outcome.FilesPutBack = PutBackAll(journal, journal.Failures);
  // The set, given up with the journal, removes the staged copies.
  outcome.Failures = std::move(journal.Failures);
  journal_.reset();
  return outcome;
}

void NoteWrite(const UnicodeString& path, int64_t offset, int64_t length) {
  Scope::Journal* journal = t_active;
  if (!journal || !journal->Set.Holds(path)) return;
  auto [entry, first] = journal->Files.try_emplace(path);
  FileBefore& before = entry->second;
  if (first) before.Size = std::max<int64_t>(FileSystem::FileSize(path), 0);
  // Only the bytes the file had before the edit: what the edit appended goes with the cut.
  const int64_t end = std::min(offset + length, before.Size);
  if (offset < end) before.Ranges.emplace_back(offset, ReadRange(path, offset, end - offset));
}

bool NoteFailure(const UnicodeString& path, const UnicodeString& message) {
  Scope::Journal* journal = t_active;
  if (!journal || !journal->Set.Holds(path)) return false;
  journal->Failures.push_back(message);
  Diag::SendError(u"EditJournal: " + message);
  return true;
}

bool KeepInMemory(const UnicodeString& path, const UnicodeString& message) {
  Scope::Journal* journal = t_active;
  if (!journal || !journal->Set.Holds(path)) return false;
  journal->Kept.push_back(message);
  Diag::SendError(u"EditJournal: kept in memory: " + message);
  return true;
}

bool KeepsInMemory(const UnicodeString& path) {
  const Scope::Journal* journal = t_active;
  return journal && !journal->Kept.empty() && journal->Set.Holds(path);
}

}  // namespace EditJournal
