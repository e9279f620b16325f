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

namespace ProgressWindows {

void Build(TForm& form, TLabel*& label, TAdvProgressBar*& bar) {
  label = new TLabel(&form);
  bar = new TAdvProgressBar(&form);
  form.SetBorderStyle(bsDialog);
  form.SetBorderIcons(0);
  form.SetPosition(poMainFormCenter);
  form.SetClientWidth(228);
  form.SetClientHeight(66);
  label->SetName("Label");
  label->SetParent(&form);
  label->SetBounds(17, 12, 192, 16);
  bar->SetName("pbTotaal");
  bar->SetParent(&form);
  bar->SetBounds(17, 31, 192, 18);
  bar->SetBarColor(kBarColor);
  bar->SetPosition(0);
}

void SetRange(TProgressBar& bar, int maximum, int position) {
  bar.SetMin(0);
  bar.SetMax(maximum);
  bar.SetPosition(position);
}

void LetRepaint() {
  if (Application) Application->ProcessMessages();
}

}  // namespace ProgressWindows

void InstallProgressWindows(bool install) {
  if (!install) {
    InstallProgressWindowMaker(nullptr);
    return;
  }
  InstallProgressWindowMaker([]() -> std::unique_ptr<IProgress> { return std::make_unique<OwnedProgressWindow>(); });
}
