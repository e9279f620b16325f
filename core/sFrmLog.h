#pragma once
// The program log. One writer, reached through FrmLog, takes the log lines of every part of the
// system, from any thread. A line goes to the open tree's own log (the tree's folder and name with
// ".log", opened and closed with the tree) or, while no tree log is open, to the program log
// "Orvelin.log" in the settings folder. Both are UTF-16LE files that start with a byte-order mark
// and are only ever appended to, one line ending in CR LF per entry.
//
// While DebugLogging is set the entry's text also goes to the log window, when one is attached.
// Workers never touch the window: their texts wait in a queue that the user-interface thread hands
// to the window (LogView).
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/runtime/AppendFile.h"
#include "platform/runtime/Mutex.h"
#include "platform/runtime/UnicodeString.h"

// What the log window implements to show the entries.
class LogView {
 public:
  virtual ~LogView() = default;
  // Entries wait for the window. Called on any thread, with the log's queue locked: the window only
  // arranges for TFrmLog::ShowPendingEntries to run on the user-interface thread (it posts itself an
  // event) and touches no control and no log member here.
  virtual void EntriesWaiting() = 0;
  // On the user-interface thread: adds each text as a new line, in order.
  virtual void AddLines(const std::vector<UnicodeString>& texts) = 0;
};

class TFrmLog {
 public:
  TFrmLog() = default;
  ~TFrmLog() = default;  // the files close with their members
  TFrmLog(const TFrmLog&) = delete;
  TFrmLog& operator=(const TFrmLog&) = delete;

  // Writes one entry: "date time version[0xTHREADID]  -> text" and CR LF; an empty text writes
  // the CR LF alone and shows nothing. With skipFile not 0 nothing goes to a file; with
  // leaveOutVersion the version text is left out. Failures are never reported to the writer.
  void Write(UnicodeString text, int skipFile = 0, bool leaveOutVersion = false);
  // Writes one entry per text as Write does, all in one write to the file and under one time
  // stamp: a run that logs many findings at once pays for one write, not one per line.
  void WriteLines(const std::vector<UnicodeString>& texts);

  // Opens (creating when needed) the tree's log for appending and remembers its name; does
  // nothing while a tree log is open. An existing file that is not UTF-16LE is replaced by a new
  // one. A file that cannot be opened leaves the tree log closed.
  void OpenLog(const UnicodeString& path);
  void CloseLog();
  // Closes the tree log, deletes it and opens the remembered name again: a file of the
  // byte-order mark alone.
  void ClearLog();
  // Closes and opens again whichever log is open.
  void ReopenLog();
  // Opens the program log now; otherwise it opens at the first line written while no tree log is
  // open. Does nothing while a tree log is open.
  void OpenProgramLog();

  // The path of the last OpenLog made while no tree log was open; empty until then.
  UnicodeString LogFileName() const;
  bool IsLogOpen() const;
  bool IsProgramLogOpen() const;
  // "Orvelin.log" in the settings folder.
  static UnicodeString ProgramLogPath();

  // The window side, on the user-interface thread.
  void AttachView(LogView* view);
  void DetachView(LogView* view);
  // Hands the waiting entries to the attached window; nothing on another thread.
  void ShowPendingEntries();

 private:
  void WriteToFile(const std::string& bytes);
  void QueueForView(const UnicodeString& text);
  void OpenTreeLogLocked(const UnicodeString& path);
  void OpenProgramLogLocked();

  // Re-entrant: opening a log may itself want to log a line.
  mutable TCriticalSection fileMutex_;
  AppendFile treeLog_;
  AppendFile programLog_;
  UnicodeString treeLogName_;
  bool programLogTried_ = false;  // no retry on every line after a failed open

  std::mutex viewMutex_;
  LogView* view_ = nullptr;
  std::vector<UnicodeString> pending_;
};

// The program's one log; never destroyed, so that workers still running at exit can write.
extern TFrmLog* FrmLog;
// Step-by-step log lines of the record files, and entries shown in the log window.
extern std::atomic<bool> DebugLogging;
// The translated word "versie", a blank and the program's version, set once by the start-up
// before any worker runs; empty until then.
extern UnicodeString VersionText;
inline UnicodeString& ProgramVersionText = VersionText;
