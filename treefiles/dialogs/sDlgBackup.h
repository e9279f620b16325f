#pragma once
// The backup's small window: a bar and a stop button, on top, without a close box. The backup
// (thrVeiligheidskopie.h) reaches it only through BackupDialog.
#include "platform/widgets/Component.h"
#include "treefiles/thrVeiligheidskopie.h"
#include "ui/objOrvelinForm.h"

class TAdvProgressBar;
class TBevel;
class TButton;
class TLabel;

class TDlgBackup : public OrvelinForm {
 public:
  explicit TDlgBackup(TComponent* owner);

  TBevel* Bevel2;
  TLabel* lblTotaal;
  TAdvProgressBar* pbTotaal;
  TButton* ButStop;
  std::function<void()> OnStop;

  void FormShow(TObject* sender);
  void ButStopClick(TObject* sender);
};

// The window as the backup sees it; owns the window.
class BackupDialogWindow final : public BackupDialog {
 public:
  explicit BackupDialogWindow(TComponent* owner);
  ~BackupDialogWindow() override;

  void Show() override;
  void Hide() override;
  void SetProgress(uint32_t maximum, uint32_t position) override;
  void SetStopping() override;
  TDlgBackup* Form() const { return form_.get(); }

 private:
  TOwnedPtr<TDlgBackup> form_;
};
