/*
 * Carries out a SelectieRun on the calling thread while a small window shows how far it is. Run
 * gives the run a set of callbacks that move the bars and pump the message queue, which is how a
 * click on Stop gets through while the loop is busy. The click lowers running_, and the run reads
 * that flag through Doorgaan. InstallSelectieRunWindow registers the function that chooses between
 * this window and a bare run.
 */
#include "groups/dialogs/sDlgSelectiePersoonBewaar.h"

#include <memory>
#include <vector>

#include "groups/SelectieRun.h"
#include "groups/dialogs/OtherFormsDisabled.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"

namespace {

// The destructor gives the cursor back on each way out of Run, an exception included. It sets
// crDefault, not the cursor that was there before.
class CursorScope {
 public:
  CursorScope() { Screen->SetCursor(crHourGlass); }
  ~CursorScope() { Screen->SetCursor(crDefault); }
};

// A bar starts from zero with every new maximum, because pb is used again for the next walk.
void SetMax(TAdvProgressBar* bar, uint32_t max) {
  bar->SetMax(static_cast<int>(max));
  bar->SetPosition(0);
}

}  // namespace

TDlgSelectiePersoonBewaar::TDlgSelectiePersoonBewaar(TComponent* owner, uint32_t persoon, const Selectie& selectie,
                                                     Stamboom& tree)
    : OrvelinForm(owner), persoon_(persoon), selectie_(selectie), tree_(tree) {
  SetName("DlgSelectiePersoonBewaar");
  SetCaption(u"Selectie samenstellen");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetClientWidth(300);
  SetClientHeight(130);
  LblSelectie = MakeControl<TLabel>(this, this, "LblSelectie", 12, 8, 200, 13);
  LblSelectie->SetCaption(u"Selectie");
  pb = MakeControl<TAdvProgressBar>(this, this, "pb", 12, 24, 276, 18);
  LblTotaal = MakeControl<TLabel>(this, this, "LblTotaal", 12, 50, 200, 13);
  LblTotaal->SetCaption(u"Totaal");
  total = MakeControl<TAdvProgressBar>(this, this, "total", 12, 66, 276, 18);
  butStop = MakeControl<TButton>(this, this, "butStop", 112, 96, 75, 25);
  butStop->SetCaption(u"Stop");
  butStop->OnClick = [this](TObject* s) { butStopClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TDlgSelectiePersoonBewaar::FormShow(TObject*) {
  TranslateComponent(this);
  butStop->SetEnabled(true);
}

// caNone is set after the base class has run, so it overrides whatever action was chosen there.
void TDlgSelectiePersoonBewaar::DoClose(TCloseAction& action) {
  OrvelinForm::DoClose(action);
  action = caNone;
}

// The click ends nothing by itself: the run stops when it next asks Doorgaan. The messages are
// pumped so that the changed button is painted before the run goes on.
void TDlgSelectiePersoonBewaar::butStopClick(TObject*) {
  running_ = false;
  butStop->SetCaption(u"Moment");
  butStop->SetEnabled(false);
  if (Application) Application->ProcessMessages();
}

bool TDlgSelectiePersoonBewaar::Run() {
  const CursorScope cursor;
  Show();
  const OtherFormsDisabled others({this});
  // This has to be set before the run starts, since Doorgaan would otherwise answer false at once.
  running_ = true;
  SelectieRunVoortgang voortgang;
  voortgang.Doorgaan = [this] { return running_; };
  voortgang.TotaalMax = [this](uint32_t max) { SetMax(total, max); };
  voortgang.TotaalStap = [this] { total->StepBy(1); };
  voortgang.SelectieMax = [this](uint32_t max) { SetMax(pb, max); };
  voortgang.SelectieStap = [this] {
    pb->StepBy(1);
    if (Application) Application->ProcessMessages();
    if (OnStap) OnStap(*this);
  };
  SelectieRun run(tree_, selectie_, persoon_, std::move(voortgang));
  const bool klaar = run.Run();
  Hide();
  // A Stop clicked during the last person's message pump comes too late for the loop, so running_
  // is tested once more here.
  return klaar && running_;
}

void InstallSelectieRunWindow() {
  SetSelectieRunWindow([](Stamboom& tree, const Selectie& selectie, uint32_t persoon) {
    // A run on a worker has no window to show it.
    if (!IsMainThread()) {
      SelectieRun run(tree, selectie, persoon);
      return run.Run();
    }
    const std::unique_ptr<TDlgSelectiePersoonBewaar> venster(
        CreateForm<TDlgSelectiePersoonBewaar>(nullptr, persoon, selectie, tree));
    return venster->Run();
  });
}
