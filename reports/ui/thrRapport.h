#pragma once
// The worker thread that runs one report template, and the run state it shares with the report
// window. One report runs at a time: the run state is one process-wide record.
//
// The interpreter reaches the user interface only through this thread's callbacks (log, progress,
// message boxes, questions, template dialogs); each waits in Synchronize until the user-interface
// thread has done its part. Cancelling is Sjab::reportAbort, which every block and tag polls.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/runtime/Thread.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class DSet;
class Stamboom;
class TComponent;
class TProgressBar;
class TRichEdit;

// The statuses of a run.
namespace RunStatus {
inline constexpr int Ended = 0;       // ended without errors
inline constexpr int Cancelled = 1;   // the user cancelled; "Export afgebroken" was logged
inline constexpr int Running = 2;
inline constexpr int Errors = 3;      // template errors, or an exception in the thread
inline constexpr int Started = 4;
inline constexpr int Private = 5;     // the start person is hidden by the privacy filter
inline constexpr int Prepared = 6;
}  // namespace RunStatus

struct ExportResultaten {
  // Written by the worker, read by the window while it runs: atomic.
  std::atomic<int> status{RunStatus::Prepared};
  // -1 not decided, 0 a folder of the template's choice, 1 a fresh numbered folder of this run.
  std::atomic<int> tempFolder{-1};
  // Written by the worker during the run, read by the window only after the thread ended.
  UnicodeString saveAsText;
  UnicodeString outputName;
  UnicodeString outputFolder;
  UnicodeString templatePath;
  UnicodeString outputExtension;
  UnicodeString searchFolder;
  Stamboom* tree = nullptr;
  std::unique_ptr<PERSOON_REC> person;
  bool libraryFlag = false;

  static bool Cancelled();
  static void SetCancel(bool cancel);
};

extern ExportResultaten exportResultaten;

class SjabExp : public TThread {
 public:
  // Created suspended, from the run state as it stands.
  explicit SjabExp(ExportResultaten& state);
  // Cancels and waits for a thread that still runs.
  ~SjabExp() override;

  // Set by the report window before the start.
  TRichEdit* logPane = nullptr;
  TProgressBar* progressBar = nullptr;
  TComponent* dialogOwner = nullptr;

  // The callbacks of the interpreter; each runs its part on the user-interface thread.
  void AddLog(const UnicodeString& text);
  bool Ask(const UnicodeString& text);
  bool ReportError(const UnicodeString& text);
  bool ReportInformation(const UnicodeString& text);
  void SetProgressMax(int n);
  void SetProgressPosition(int n);
  void StepProgress();
  bool ShowDialog(DSet& description);

  // The user-interface parts, for the thread's callbacks and for tests.
  static void AppendLog(TRichEdit& pane, const UnicodeString& text);
  static void StepBar(TProgressBar& bar);

 protected:
  void Execute() override;

 private:
  void RunTemplate(int& errors);

  ExportResultaten& state_;
  Stamboom* tree_;
  UnicodeString templatePath_;
  PERSOON_REC* person_;
  bool answer_ = false;
};
