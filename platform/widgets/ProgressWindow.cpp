#include "platform/widgets/ProgressWindow.h"

#include <memory>

#include "platform/widgets/Application.h"

namespace {
// A flat green, as the program's progress bars have always looked.
constexpr TColor kBarColor = 2469894;

// Frees the window through the component layer when the work lets go of it.
class OwnedProgressWindow final : public IProgress {
 public:
  OwnedProgressWindow() : window_(CreateForm<TProgressWindow>(nullptr)) {}
  ~OwnedProgressWindow() override { window_->Free(); }
  void Show() override { window_->Show(); }
  void Hide() override { window_->Hide(); }
  void SetCaption(const UnicodeString& caption) override { window_->SetCaption(caption); }
  void SetText(const UnicodeString& text) override { window_->SetText(text); }
  void SetRange(int maximum, int position) override { window_->SetRange(maximum, position); }
  void StepIt() override { window_->StepIt(); }

 private:
  TProgressWindow* window_;
};
}  // namespace

TProgressWindow::TProgressWindow(TComponent* owner)
    : TForm(owner), Label(new TLabel(this)), pbTotaal(new TProgressBar(this)) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetPosition(poMainFormCenter);
  SetClientWidth(228);
  SetClientHeight(66);
  Label->SetParent(this);
  Label->SetBounds(17, 12, 192, 16);
  pbTotaal->SetParent(this);
  pbTotaal->SetBounds(17, 31, 192, 18);
  pbTotaal->SetBarColor(kBarColor);
  pbTotaal->SetPosition(0);
}

void TProgressWindow::Show() {
  TForm::Show();
  if (Application) Application->ProcessMessages();
}

void TProgressWindow::Hide() { TForm::Hide(); }

void TProgressWindow::SetRange(int maximum, int position) {
  pbTotaal->SetMin(0);
  pbTotaal->SetMax(maximum);
  pbTotaal->SetPosition(position);
}

void TProgressWindow::StepIt() {
  pbTotaal->StepBy(1);
  if (Application) Application->ProcessMessages();
}

void TProgressWindow::DoClose(TCloseAction& action) {
  TForm::DoClose(action);
  action = caNone;
}

void InstallProgressWindows(bool install) {
  if (!install) {
    InstallProgressWindowMaker(nullptr);
    return;
  }
  InstallProgressWindowMaker([]() -> std::unique_ptr<IProgress> { return std::make_unique<OwnedProgressWindow>(); });
}
