#include "checks/repair/dialogs/sDlgBestandherstel.h"

#include "checks/repair/thrBestandherstel.h"
#include "checks/repair/thrBestandreparatie.h"
#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/TreeRepairFiles.h"
#include "ui/ReapplyReadOnly.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr TColor kBarGreen = static_cast<TColor>(0x25B006);

// Clears the exclusive access that a failed construction took, so that the tree is not left
// refusing every change with nobody to release it.
class ExclusiveGuard {
 public:
  ExclusiveGuard() { ExclusiveAccess = true; }
  ~ExclusiveGuard() {
    if (armed_) {
      ExclusiveOwnerThread = 0;
      ExclusiveAccess = false;
    }
  }
  void Keep() { armed_ = false; }

 private:
  bool armed_ = true;
};

}  // namespace

TBestandsherstel::TBestandsherstel(TComponent* owner, bool opschonen, bool backupAfterwards, Stamboom* tree,
                                   FinishedEvent onFinished)
    : OrvelinForm(owner),
      tree_(tree),
      opschonen_(opschonen),
      backupAfterwards_(backupAfterwards),
      onFinished_(std::move(onFinished)) {
  SetName("Bestandsherstel");
  SetCaption("Bestandsherstel");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetFormStyle(fsStayOnTop);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(305);
  SetClientHeight(145);
  Bevel2 = MakeControl<TBevel>(this, this, "Bevel2", 8, 8, 289, 97);
  lblBestand = MakeControl<TLabel>(this, this, "lblBestand", 18, 16, 270, 13);
  lblBestand->SetCaption("Bestand");
  pb = MakeControl<TAdvProgressBar>(this, this, "pb", 18, 32, 270, 18);
  pb->SetBarColor(kBarGreen);
  lblTotaal = MakeControl<TLabel>(this, this, "lblTotaal", 18, 58, 270, 13);
  lblTotaal->SetCaption("Totaal");
  total = MakeControl<TAdvProgressBar>(this, this, "total", 18, 76, 270, 18);
  total->SetBarColor(kBarGreen);
  butStop = MakeControl<TButton>(this, this, "butStop", 115, 113, 75, 25);
  butStop->SetCaption("Stop");
  butStop->OnClick = [this](TObject* sender) { butStopClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };

  ExclusiveGuard exclusive;
  if (opschonen_) {
    herstel_ = std::make_unique<Bestandherstel>(tree_, this);
  } else {
    reparatie_ = std::make_unique<Bestandreparatie>(tree_, this);
  }
  Worker()->SetPriority(tpNormal);
  Worker()->SetOnTerminate([this](TThread*) {
    workerEnded_ = true;
    if (closed_) Release();
  });
  exclusive.Keep();
}

// A worker still running (the window closed with its owner) is stopped before it goes.
TBestandsherstel::~TBestandsherstel() {
  if (objHerstelWerker* worker = Worker()) {
    worker->Stop();
    if (!worker->Suspended()) worker->WaitFor();
  }
}

objHerstelWerker* TBestandsherstel::Worker() const {
  if (herstel_) return herstel_.get();
  return reparatie_.get();
}

void TBestandsherstel::StartThread() {
  total->SetPosition(0);
  total->SetMax(tree_ ? static_cast<int>(TreeRepairFiles(*tree_).Registry().size()) : 0);
  if (objHerstelWerker* worker = Worker()) worker->Start();
}

void TBestandsherstel::FormShow(TObject*) {
  TranslateComponent(this);
  butStop->SetEnabled(true);
  SetCaption(Tr(opschonen_ ? u"Bestand opschonen" : u"Bestandscontrole en -reparatie"));
}

// The wait keeps serving the worker's synchronous calls, so it reaches its next stop check.
void TBestandsherstel::butStopClick(TObject*) {
  objHerstelWerker* worker = Worker();
  if (!worker) return;
  butStop->SetCaption(Tr(u"Moment"));
  butStop->SetEnabled(false);
  stopping_ = true;
  worker->Stop();
  if (!worker->Suspended()) worker->WaitFor();
  herstel_.reset();
  reparatie_.reset();
  Close();
}

// The form closes inside the worker's last synchronous call, and whatever runs there may pump the
// events (a save shows its window): the form, which deletes its worker, is freed only once the
// worker's thread has ended.
void TBestandsherstel::FormClose(TObject*, TCloseAction& action) {
  action = caHide;
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = false;
  // This dialog's making walked its owner read-only: both walks give it back.
  if (auto* form = dynamic_cast<OrvelinForm*>(Owner())) ReapplyReadOnly(*form);
  closed_ = true;
  objHerstelWerker* worker = Worker();
  if (!worker || worker->Suspended() || workerEnded_) Release();
}

void TBestandsherstel::ShowFile(const UnicodeString& text) { lblBestand->SetCaption(text); }

void TBestandsherstel::ShowProgress(uint32_t maximum, uint32_t position) {
  pb->SetMax(static_cast<int>(maximum));
  pb->SetPosition(static_cast<int>(position));
}

void TBestandsherstel::ShowTotal(uint32_t maximum, uint32_t position) {
  total->SetMax(static_cast<int>(maximum));
  total->SetPosition(static_cast<int>(position));
}

void TBestandsherstel::SetStopEnabled(bool enabled) { butStop->SetEnabled(enabled); }

// A run that reaches its end while the stop waits for it was stopped all the same: the on-done
// handler (which saves the tree) is not called.
void TBestandsherstel::Finish(bool succeeded) {
  if (stopping_) return;
  lblBestand->SetCaption(UnicodeString());
  butStop->SetCaption(Tr(u"Gereed"));
  if (onFinished_) onFinished_(this, succeeded);
}
