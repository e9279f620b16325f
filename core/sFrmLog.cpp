/*
 * Formats entries as UTF-16LE bytes, appends them to the tree log or else the program log, and
 * passes their texts to the log window. fileMutex_ guards both files, the remembered name and the
 * retry flag; viewMutex_ guards the window pointer and the queue. Writing takes the two one after
 * the other, so a slow window does not hold up the files. The methods ending in Locked expect
 * fileMutex_ to be held already.
 */
#include "core/sFrmLog.h"

#include <exception>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/libTextFile.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ThreadId.h"

TFrmLog* FrmLog = new TFrmLog;
std::atomic<bool> DebugLogging{false};
UnicodeString VersionText;

namespace {

constexpr std::string_view kByteOrderMark("\xFF\xFE", 2);
// The explicit length is needed because the text contains zero bytes; without it the view would
// end after "\r".
constexpr std::string_view kLineEnd("\r\0\n\0", 4);

// Today's date and the time with hundredths, from one reading of the clock.
UnicodeString TimeStamp() {
  const Clock::DateTime now = Clock::Now();
  // The time is packed in hundredths: 789 milliseconds become 78, cut off and not rounded.
  const objTime time(objTime::Pack(now.Hour, now.Minute, now.Second, now.Millisecond / 10));
  return PackedDate::Format(PackedDate(now.Day, now.Month, now.Year), 0, false) + u" " + time.Format(3);
}

UnicodeString LogLine(const UnicodeString& text, bool leaveOutVersion) {
  return TimeStamp() + u" " + (leaveOutVersion ? UnicodeString() : VersionText) + u"[0x" +
         IntToHex(CurrentThreadId(), 8) + u"] " + u" -> " + text;
}

void ReportOpenFailure(const UnicodeString& path, const UnicodeString& reason) {
  Diag::SendError(u"TFrmLog::OpenLog: " + path + u": " + reason);
}

// Opens `path` as a log: a file in another encoding is thrown away, a missing one is created with
// the byte-order mark alone and for its owner only (it names persons).
void OpenAsLog(const UnicodeString& path, AppendFile& file) {
  if (FileSystem::FileExists(path)) {
    int encoding = 0;
    try {
      encoding = DetectTextFileEncoding(path);
    } catch (const std::exception& e) {
      // Unreadable, or held by another instance: leave it alone rather than delete a live log.
      ReportOpenFailure(path, UnicodeString::FromUtf8(e.what()));
      return;
    }
    // A log holding only its mark is shorter than 4 bytes and is detected as teAnsi, so it is
    // replaced too, by a file with the same content.
    if (encoding != teUtf16LE) FileSystem::DeleteFile(path);
  }
  if (!FileSystem::FileExists(path)) AppendFile::CreatePrivate(path, kByteOrderMark);
  if (!file.Open(path)) ReportOpenFailure(path, FileSystem::LastErrorText());
}

}  // namespace

void TFrmLog::Write(UnicodeString text, int skipFile, bool leaveOutVersion) {
  if (skipFile == 0) {
    std::string bytes = text.IsEmpty() ? std::string() : LogLine(text, leaveOutVersion).ToUtf16LE();
    bytes += kLineEnd;
    WriteToFile(bytes);
  }
  if (!text.IsEmpty() && DebugLogging && ExclusiveOwnerThread == 0) QueueForView(text);
}

void TFrmLog::WriteLines(const std::vector<UnicodeString>& texts) {
  if (texts.empty()) return;
  // An empty text yields just the stamp, version and thread, which is then reused in front of each
  // non-empty text.
  const std::string prefix = LogLine(UnicodeString(), false).ToUtf16LE();
  std::string bytes;
  for (const UnicodeString& text : texts) {
    if (!text.IsEmpty()) bytes += prefix + text.ToUtf16LE();
    bytes += kLineEnd;
  }
  // One append under one lock, so lines of other threads cannot land in between.
  WriteToFile(bytes);
  if (!DebugLogging || ExclusiveOwnerThread != 0) return;
  for (const UnicodeString& text : texts) {
    if (!text.IsEmpty()) QueueForView(text);
  }
}

void TFrmLog::WriteToFile(const std::string& bytes) {
  LockGuard lock(fileMutex_);
  if (treeLog_.IsOpen()) {
    treeLog_.Append(bytes);
    return;
  }
  // Opened on demand and tried once; CloseLog and ClearLog allow a new attempt by resetting the
  // flag.
  if (!programLog_.IsOpen() && !programLogTried_) OpenProgramLogLocked();
  if (programLog_.IsOpen()) programLog_.Append(bytes);
}

void TFrmLog::OpenLog(const UnicodeString& path) {
  LockGuard lock(fileMutex_);
  OpenTreeLogLocked(path);
}

void TFrmLog::OpenTreeLogLocked(const UnicodeString& path) {
  if (treeLog_.IsOpen()) return;
  FileSystem::SetFileAttributes(path, FileSystem::faNormal);
  // Remembered before the attempt, so ClearLog can try this name again even if opening fails now.
  treeLogName_ = path;
  OpenAsLog(path, treeLog_);
  // Closed only after the tree log has really opened; otherwise lines keep going to the program
  // log.
  if (treeLog_.IsOpen()) programLog_.Close();
}

void TFrmLog::CloseLog() {
  LockGuard lock(fileMutex_);
  treeLog_.Close();
  programLogTried_ = false;
}

void TFrmLog::ClearLog() {
  LockGuard lock(fileMutex_);
  treeLog_.Close();
  programLogTried_ = false;
  // The name outlives CloseLog, so clearing after a close deletes that log and opens it again.
  if (treeLogName_.IsEmpty()) return;
  FileSystem::DeleteFile(treeLogName_);
  OpenTreeLogLocked(treeLogName_);
}

void TFrmLog::ReopenLog() {
  LockGuard lock(fileMutex_);
  if (treeLog_.IsOpen()) {
    treeLog_.Close();
    OpenTreeLogLocked(treeLogName_);
    return;
  }
  if (programLog_.IsOpen()) OpenProgramLogLocked();
}

void TFrmLog::OpenProgramLog() {
  LockGuard lock(fileMutex_);
  if (!treeLog_.IsOpen()) OpenProgramLogLocked();
}

void TFrmLog::OpenProgramLogLocked() {
  programLog_.Close();
  // Set before the attempt, so a failure is not repeated for each line.
  programLogTried_ = true;
  OpenAsLog(ProgramLogPath(), programLog_);
}

UnicodeString TFrmLog::LogFileName() const {
  LockGuard lock(fileMutex_);
  return treeLogName_;
}

bool TFrmLog::IsLogOpen() const {
  LockGuard lock(fileMutex_);
  return treeLog_.IsOpen();
}

bool TFrmLog::IsProgramLogOpen() const {
  LockGuard lock(fileMutex_);
  return programLog_.IsOpen();
}

UnicodeString TFrmLog::ProgramLogPath() { return StandardFolders::SettingsFolder() + u"/Orvelin.log"; }

void TFrmLog::QueueForView(const UnicodeString& text) {
  {
    std::lock_guard lock(viewMutex_);
    // Without a window nothing is kept: a program without windows would only pile texts up.
    if (!view_) return;
    pending_.push_back(text);
    if (!IsMainThread()) {
      // One wake-up per batch: the window takes everything that waits when it runs.
      if (pending_.size() == 1) view_->EntriesWaiting();
      return;
    }
  }
  // Called after the lock is released: ShowPendingEntries takes viewMutex_ itself, and a
  // std::mutex cannot be locked twice by one thread. Texts that workers left waiting are shown
  // first, in order.
  ShowPendingEntries();
}

void TFrmLog::AttachView(LogView* view) {
  std::lock_guard lock(viewMutex_);
  view_ = view;
}

void TFrmLog::DetachView(LogView* view) {
  std::lock_guard lock(viewMutex_);
  // A window that was already replaced by another must not detach its successor or discard the
  // waiting texts.
  if (view_ != view) return;
  view_ = nullptr;
  pending_.clear();
}

void TFrmLog::ShowPendingEntries() {
  if (!IsMainThread()) return;
  std::vector<UnicodeString> texts;
  LogView* view = nullptr;
  {
    std::lock_guard lock(viewMutex_);
    if (!view_ || pending_.empty()) return;
    // Takes the whole batch and empties the queue, so AddLines runs without the lock and may
    // itself cause a log line. The next worker entry then finds an empty queue and wakes the
    // window again.
    texts.swap(pending_);
    view = view_;
  }
  view->AddLines(texts);
}
