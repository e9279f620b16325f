#pragma once
// The backup worker: writes and verifies the backup archive (BackupArchive.h) beside the
// user-interface thread, which it reaches only through synchronous calls for the progress. Its
// owner reads the outcome once the thread has ended.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Thread.h"
#include "platform/runtime/UnicodeString.h"
#include "treefiles/BackupArchive.h"

// TDlgBackup as the backup sees it: the small window with its bar and its stop button.
class BackupDialog {
 public:
  virtual ~BackupDialog() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetProgress(uint32_t maximum, uint32_t position) = 0;
  // The stop button says "Moment" and is disabled.
  virtual void SetStopping() = 0;
  // Set by the backup: what the stop button runs.
  std::function<void()> OnStop;
};

class Veiligheidskopie final : public TThread {
 public:
  enum class Outcome { Running, Done, Stopped, Failed };

  // Created suspended; `dialog` (may be null) receives the progress and outlives the thread.
  Veiligheidskopie(UnicodeString fileName, std::vector<BackupMember> members, BackupDialog* dialog);
  ~Veiligheidskopie() override;

  // Asks the writing to stop; it stops within one block of data.
  void Stop() { stop_ = true; }
  bool IsStopRequested() const { return stop_; }
  // Read once the thread has ended.
  Outcome GetOutcome() const { return outcome_; }
  const UnicodeString& GetError() const { return error_; }
  const UnicodeString& GetFileName() const { return fileName_; }
  // Whether the log is one of the members (the completion may then empty it).
  bool HoldsLog() const;

 protected:
  void Execute() override;

 private:
  void UpdateVoortgang(double fraction);

  const UnicodeString fileName_;
  const std::vector<BackupMember> members_;
  BackupDialog* dialog_;
  std::atomic<bool> stop_{false};
  uint32_t maximum_ = 0;
  uint32_t position_ = 0;
  std::atomic<Outcome> outcome_{Outcome::Running};
  UnicodeString error_;
};
