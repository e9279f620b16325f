/*
 * Shows how far a backup has come and passes on the user's wish to stop it. BackupDialogWindow is
 * the side that the backup talks to; it owns a TDlgBackup and turns its calls into settings of the
 * form's bar and button. A click travels the other way, from the button through the form's OnStop
 * to the window's own. The click itself changes nothing on screen: SetStopping does that.
 */
#include "treefiles/dialogs/sDlgBackup.h"

#include "core/Translate.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr TColor kBarGreen = static_cast<TColor>(0x25B006);  // red 6, green 176, blue 37 as BGR

}  // namespace

TDlgBackup::TDlgBackup(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgBackup");
  SetCaption("Veiligheidskopie");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetFormStyle(fsStayOnTop);
  SetClientWidth(227);
  SetClientHeight(107);
  Bevel2 = MakeControl<TBevel>(this, this, "Bevel2", 8, 8, 211, 57);
  lblTotaal = MakeControl<TLabel>(this, this, "lblTotaal", 18, 16, 190, 13);
  lblTotaal->SetCaption("Veiligheidskopie");
  pbTotaal = MakeControl<TAdvProgressBar>(this, this, "pbTotaal", 18, 36, 192, 18);
  pbTotaal->SetBarColor(kBarGreen);
  ButStop = MakeControl<TButton>(this, this, "ButStop", 76, 74, 75, 25);
  ButStop->SetCaption("Stop");
  ButStop->OnClick = [this](TObject* sender) { ButStopClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TDlgBackup::FormShow(TObject*) {
  SetCaption(Tr(u"Veiligheidskopie"));
  lblTotaal->SetCaption(Tr(u"Veiligheidskopie"));
}

// The stop is asked once: the button is disabled from then on.
void TDlgBackup::ButStopClick(TObject*) {
  // Until SetStopping disables the button, a further click calls OnStop again.
  if (OnStop && ButStop->Enabled()) OnStop();
}

BackupDialogWindow::BackupDialogWindow(TComponent* owner) : form_(CreateForm<TDlgBackup>(owner)) {
  // The window's OnStop is looked up at the click, so it may be assigned after construction.
  form_->OnStop = [this] {
    if (OnStop) OnStop();
  };
}

BackupDialogWindow::~BackupDialogWindow() = default;

void BackupDialogWindow::Show() { form_->Show(); }

void BackupDialogWindow::Hide() { form_->Hide(); }

void BackupDialogWindow::SetProgress(uint32_t maximum, uint32_t position) {
  form_->pbTotaal->SetMax(static_cast<int>(maximum));
  form_->pbTotaal->SetPosition(static_cast<int>(position));
}

void BackupDialogWindow::SetStopping() {
  // Neither Show nor FormShow undoes this: a window once put in this state keeps the disabled
  // button.
  form_->ButStop->SetCaption(Tr(u"Moment"));
  form_->ButStop->SetEnabled(false);
}
