#include "platform/widgets/ProgressWindow.h"

#include <chrono>
#include <memory>

#include "platform/widgets/Application.h"

namespace {
// A flat green, as the program's progress bars have always looked.
constexpr TColor kBarColor = 2469894;

// When a step of work last let the events run; the start of the clock once a window showed.
std::chrono::steady_clock::time_point g_lastStepRepaint;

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
  g_lastStepRepaint = {};
}

void LetRepaintAtStep() {
  constexpr auto kInterval = std::chrono::milliseconds(25);
  const auto now = std::chrono::steady_clock::now();
  if (now - g_lastStepRepaint < kInterval) return;
  if (Application) Application->ProcessMessages();
  g_lastStepRepaint = std::chrono::steady_clock::now();
}

void ShowStop(TForm& form, TControl& bar, TButton*& button, bool& asked, const UnicodeString& caption) {
  asked = false;
  const bool made = !button;
  if (made) {
    button = new TButton(&form);
    button->SetName("butStop");
    button->SetParent(&form);
    button->Cancel = true;
    button->OnClick = [&asked](TObject*) { asked = true; };
  }
  button->SetCaption(caption);
  if (made || !button->Visible()) {
    // Under the bar in the window's own proportions (75 × 25 beside a bar of 192 × 18), which the
    // window has scaled to its font; the window grows by the button and the margin below the bar.
    const int width = bar.Width() * 75 / 192;
    const int height = bar.Height() * 25 / 18;
    const int margin = form.ClientHeight() - bar.Top() - bar.Height();
    button->Tag = form.ClientHeight();
    button->SetBounds(bar.Left() + (bar.Width() - width) / 2, bar.Top() + bar.Height() + margin / 2, width, height);
    form.SetClientHeight(button->Top() + height + margin);
  }
  button->Show();
  LetRepaint();
}

void HideStop(TForm& form, TButton* button, bool& asked) {
  asked = false;
  if (!button || !button->Visible()) return;
  button->Hide();
  form.SetClientHeight(static_cast<int>(button->Tag));
}

}  // namespace ProgressWindows

void InstallProgressWindows(bool install) {
  if (!install) {
    InstallProgressWindowMaker(nullptr);
    return;
  }
  InstallProgressWindowMaker([]() -> std::unique_ptr<IProgress> { return std::make_unique<OwnedProgressWindow>(); });
}
