#pragma once
// What the two workers of the file check and repair share: the file clean-up (Bestandherstel) and
// the file check and repair (Bestandreparatie) run beside the user-interface thread as the owner of
// the tree's record files, and report to the dialog TBestandsherstel only through synchronous calls.
//
// A run never writes a file while it works: the tree is put into memory mode for the run, every
// change goes to the images in memory, and only the end of a run that did not fail writes them, all
// in one set of the working folder (Stamboom::FlushAll), so that a kill at any moment leaves the
// folder as it was or as the run left it. A run that meets an error drops everything it changed,
// reads the tree back from the folder and never saves (the dialog is told that it failed).
//
// The person list and the fact, source and material caches belong to the tree and are read by the
// user-interface thread too: a run builds their new contents on its own thread and installs them in
// one synchronous call.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Thread.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/GenericList.h"
#include "recordfiles/Records.h"
#include "tree/TreeRepairFiles.h"

class Stamboom;

// The dialog TBestandsherstel as the workers see it; every call comes on the user-interface thread.
class RepairWindow {
 public:
  virtual ~RepairWindow() = default;
  virtual void ShowFile(const UnicodeString& text) = 0;                     // lblBestand
  virtual void ShowProgress(uint32_t maximum, uint32_t position) = 0;       // pb
  virtual void ShowTotal(uint32_t maximum, uint32_t position) = 0;          // total
  virtual void SetStopEnabled(bool enabled) = 0;                            // butStop
  // The finish update: lblBestand empty, butStop "Gereed", then the on-done handler. `succeeded`
  // false after an error: nothing the run did was kept, and the tree must not be saved.
  virtual void Finish(bool succeeded) = 0;
};

class objHerstelWerker : public TThread {
 public:
  // The thread of the new worker becomes the owner of the record files at once (the dialog has set
  // the exclusive-access flag); `window` may be null.
  objHerstelWerker(Stamboom* tree, RepairWindow* window, const char* threadName);
  ~objHerstelWerker() override;

  // Asks the run to stop at its next check; nothing else. Safe from any thread.
  void Stop() { stop_ = true; }
  bool IsStopRequested() const { return stop_; }

  enum class Outcome { Running, Done, Stopped, Failed };
  Outcome GetOutcome() const { return outcome_; }
  const UnicodeString& GetError() const { return error_; }
  // What the run found and mended, one line each (nothing when the tree was sound), for the
  // message at its end; the log holds the same lines among the steps.
  const std::vector<UnicodeString>& GetFindings() const { return findings_; }

  // Called on the worker before each step of the run with the step's number (from 1); what it
  // throws ends the run through the error path. For the tests of that path.
  std::function<void(uint32_t step)> OnStep;

 protected:
  // The run's steps; throws to end the run through the error path.
  virtual void RunSteps() = 0;
  // The error box's first sentence and the name under which the exception is logged.
  virtual UnicodeString ErrorTitle() const = 0;
  virtual const char16_t* ErrorSource() const = 0;
  // The scale of the total bar at the finish (100 for both workers).
  void Execute() final;

  void AtStep(uint32_t step) {
    if (OnStep) OnStep(step);
  }

  // ---- Reporting, each a synchronous call (nothing happens for a null dialog but the log).
  void Log(const UnicodeString& text);
  // Logs `text` and, for a count other than 0, keeps it among the run's findings.
  void LogFinding(uint64_t count, const UnicodeString& text);
  void ShowFile(const UnicodeString& text);
  // The per-file bar; the visual update is throttled to a few a second, except the first and the
  // last position of a bar.
  void ShowProgress();
  void ShowTotal();
  void DisableStop();
  void EnableStop();

  // ---- Installing what the tree's user-interface thread reads, rebuilt on this thread.
  void InstallPersonen(std::vector<std::unique_ptr<PERSOON_REC>> personen);
  void ReloadPersons();
  void ReloadFacts();
  void ReloadMaterial();
  void ReloadSources();
  // The loaded list is in its order already; the tree's list takes over its records in that order.
  template <class T>
  void InstallList(GenericList<T>& target, GenericList<T>& loaded) {
    Synchronize([&] {
      target.clear(true);
      target.Reserve(loaded.Count());
      for (T* record : loaded.Records()) target.Add(record);
      loaded.clear(false);
    });
  }

  // The tree's record files as they are: the repair rewrites them whole, holding the tree alone.
  TreeRepairFiles Files() const { return TreeRepairFiles(*tree_); }

  Stamboom* const tree_;
  RepairWindow* const window_;
  std::atomic<bool> stop_{false};
  uint32_t fileMax_ = 0;
  uint32_t filePos_ = 0;
  uint32_t totalMax_ = 0;
  uint32_t totalPos_ = 0;

 private:
  void BeginMemoryRun();
  void KeepRun();
  void DropRun();
  void ReportError(const std::exception& e);
  template <class T, class Less>
  void ReloadList(DataFile<T>& file, GenericList<T>& target, uint32_t T::*recordNr, Less less);

  const char* const threadName_;
  bool wasDirect_ = true;
  std::atomic<Outcome> outcome_{Outcome::Running};
  UnicodeString error_;
  std::vector<UnicodeString> findings_;
  std::chrono::steady_clock::time_point lastProgress_{};
  uint32_t shownMax_ = UINT32_MAX;
};
