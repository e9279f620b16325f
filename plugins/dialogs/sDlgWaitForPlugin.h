#pragma once
// The modal window shown while the plug-in worker checks versions: it starts the check, closes by
// itself (OK) when the check has ended, and lets the user stop it (Cancel).
#include "plugins/thrPlugin.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TMemo;

class TDlgWaitForPlugin : public OrvelinForm {
 public:
  TDlgWaitForPlugin(TComponent* owner, ThreadPlugin* holder, int mode, PluginList* list);

  TMemo* Memo1;
  TButton* ButAnnuleer;

  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void ButAnnuleerClick(TObject* sender);
  // The worker's completion call.
  void PluginThreadDone(TThread* sender);

 private:
  bool success_ = true;
  ThreadPlugin* holder_;
  int mode_;
  PluginList* list_;
};
