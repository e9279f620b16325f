#pragma once
// The small dialog of a file clean-up or check and repair run: two bars and a stop button, on top,
// without a close box. It owns the run's worker, which it creates with the exclusive-access flag
// set and starts once it is shown; the worker reaches it only through synchronous calls
// (RepairWindow). Closing it clears the flag and the owner of the record files.
#include <functional>
#include <memory>

#include "checks/repair/objHerstelWerker.h"
#include "ui/objOrvelinForm.h"

class Bestandherstel;
class Bestandreparatie;
class Stamboom;
class TAdvProgressBar;
class TBevel;
class TButton;
class TLabel;

class TBestandsherstel final : public OrvelinForm, public RepairWindow {
 public:
  // Called on the user-interface thread inside the worker's last synchronous call, after a run
  // that was not stopped; `succeeded` false after an error (nothing of the run was kept).
  using FinishedEvent = std::function<void(TBestandsherstel* dialog, bool succeeded)>;

  TBestandsherstel(TComponent* owner, bool opschonen, bool backupAfterwards, Stamboom* tree, FinishedEvent onFinished);
  ~TBestandsherstel() override;

  TBevel* Bevel2;
  TLabel* lblBestand;
  TAdvProgressBar* pb;
  TLabel* lblTotaal;
  TAdvProgressBar* total;
  TButton* butStop;

  bool IsCleanUp() const { return opschonen_; }
  bool IsBackupAfterwards() const { return backupAfterwards_; }
  // The worker of the run (null once a stop has deleted it).
  objHerstelWerker* Worker() const;

  void StartThread();
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void butStopClick(TObject* sender);

  // RepairWindow.
  void ShowFile(const UnicodeString& text) override;
  void ShowProgress(uint32_t maximum, uint32_t position) override;
  void ShowTotal(uint32_t maximum, uint32_t position) override;
  void SetStopEnabled(bool enabled) override;
  void Finish(bool succeeded) override;

 private:
  Stamboom* tree_;
  const bool opschonen_;
  const bool backupAfterwards_;
  std::unique_ptr<Bestandherstel> herstel_;
  std::unique_ptr<Bestandreparatie> reparatie_;
  FinishedEvent onFinished_;
  bool closed_ = false;
  bool stopping_ = false;
  bool workerEnded_ = false;  // told on this thread by the worker's terminate event
};
