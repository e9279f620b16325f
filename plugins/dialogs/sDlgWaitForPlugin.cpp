/*
 * Shows a small modal window while a worker thread gathers the plug-in list for the version
 * manager. Showing the window starts the worker through holder_, and its completion call closes
 * the window with mrOk or mrCancel, depending on success_. Cancelling, or closing while the worker
 * is busy, clears success_ and stops the worker. The caller supplies holder_ and list_, which must
 * stay valid while the window is open.
 */
#include "plugins/dialogs/sDlgWaitForPlugin.h"

#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

TDlgWaitForPlugin::TDlgWaitForPlugin(TComponent* owner, ThreadPlugin* holder, int mode, PluginList* list)
    : OrvelinForm(owner), holder_(holder), mode_(mode), list_(list) {
  SetCaption("Versiebeheer");
  SetBorderStyle(bsDialog);
  // Without border icons there is no close box, which leaves the button as the visible way to
  // cancel.
  SetBorderIcons({});
  SetPosition(poOwnerFormCenter);
  SetClientWidth(260);
  SetClientHeight(130);
  Memo1 = Make<TMemo>(this, this, "Memo1", 8, 8, 244, 80);
  Memo1->SetReadOnly(true);
  Memo1->SetBorderStyle(bsNone);
  ButAnnuleer = Make<TButton>(this, this, "ButAnnuleer", 92, 96, 75, 25);
  ButAnnuleer->SetCaption("Annuleer");
  ButAnnuleer->OnClick = [this](TObject* sender) { ButAnnuleerClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TDlgWaitForPlugin::FormShow(TObject*) {
  try {
    TranslateComponent(this);
    FocusControl(ButAnnuleer);
    Application->ProcessMessages();
    Memo1->Lines().Clear();
    Memo1->Lines().Add(Tr(u"Het venster voor versiebeheer"));
    Memo1->Lines().Add(Tr(u"samenstellen."));
    Memo1->Lines().Add(u"");
    Memo1->Lines().Add(Tr(u"Een ogenblik geduld"));
    // The completion call captures this window, so the worker must be stopped before the window is
    // freed; FormClose sees to that.
    holder_->Start(list_, mode_, [this](TThread* sender) { PluginThreadDone(sender); }, nullptr, nullptr, nullptr);
  } catch (const std::exception& e) {
    FrmLog->Write(u"TDlgWaitForPlugin::FormShow: " + UnicodeString::FromUtf8(e.what()));
    success_ = false;
  }
}

void TDlgWaitForPlugin::PluginThreadDone(TThread*) {
  holder_->Stop(true);
  SetModalResult(success_ ? mrOk : mrCancel);
}

void TDlgWaitForPlugin::ButAnnuleerClick(TObject*) {
  success_ = false;
  holder_->Stop(false);
  SetModalResult(mrCancel);
}

void TDlgWaitForPlugin::FormClose(TObject*, TCloseAction& action) {
  // However the window closes, the check does not outlive it: a running one is stopped, so that
  // its completion call never reaches a window that is gone.
  if (!holder_->IsIdle()) {
    success_ = false;
    holder_->Stop(false);
  }
  // Undoes the TranslateComponent call from FormShow, and has to come before the form is released
  // through caFree.
  UntranslateComponent(this);
  action = caFree;
}
