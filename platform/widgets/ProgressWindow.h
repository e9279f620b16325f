#pragma once
// The program's small progress window: a caption, one line of text and a bar. The plain progress
// window of long operations, the save window and the close window are all this one window. It is
// shown modeless, cannot be closed by the user (only the code that showed it hides it), and lets
// the user interface repaint at every step.
//
// ProgressWindowOn<F> is that window on the form class F: TProgressWindow is it on TForm, and a
// program whose windows share a base form of their own puts it on that base.
#include "platform/runtime/Progress.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

namespace ProgressWindows {
// Gives `form` the window's design: dialog border without icons, centred on the main form, a client
// area of 228 × 66 with the text line `label` at 17, 12 and the flat green bar `bar` at 17, 31,
// 192 × 18.
void Build(TForm& form, TLabel*& label, TAdvProgressBar*& bar);
// The bar runs from 0 to `maximum` and stands at `position`.
void SetRange(TProgressBar& bar, int maximum, int position);
// Lets the user interface repaint between two steps of work.
void LetRepaint();
// The same at a step of work: at the first step after the window showed, then a few times a
// second (handling the events at every one of a million steps would cost more than the work).
void LetRepaintAtStep();
// A stop button under `bar` of `form`, which sets `asked` when pressed (or on Esc); `button` is
// made the first time. HideStop takes it away again and gives the window its own size back.
void ShowStop(TForm& form, TControl& bar, TButton*& button, bool& asked, const UnicodeString& caption);
void HideStop(TForm& form, TButton* button, bool& asked);
}  // namespace ProgressWindows

template <class FormClass>
class ProgressWindowOn : public FormClass, public IProgress {
 public:
  explicit ProgressWindowOn(TComponent* owner) : FormClass(owner) { ProgressWindows::Build(*this, Label, pbTotaal); }

  void Show() override {
    FormClass::Show();
    ProgressWindows::LetRepaint();
  }
  void Hide() override {
    FormClass::Hide();
    ProgressWindows::HideStop(*this, butStop, stopAsked_);
  }
  void SetCaption(const UnicodeString& caption) override { FormClass::SetCaption(caption); }
  void SetText(const UnicodeString& text) override { Label->SetCaption(text); }
  // Steps past the maximum keep the bar full.
  void SetRange(int maximum, int position) override { ProgressWindows::SetRange(*pbTotaal, maximum, position); }
  void StepIt() override {
    pbTotaal->StepBy(1);
    ProgressWindows::LetRepaintAtStep();
  }

  // For work that may be stopped: a button with `caption` under the bar until the window hides.
  // StopAsked tells whether it was pressed since; the work looks at it at its steps.
  void ShowStopButton(const UnicodeString& caption) { ProgressWindows::ShowStop(*this, *pbTotaal, butStop, stopAsked_, caption); }
  bool StopAsked() const { return stopAsked_; }

  TLabel* Label = nullptr;
  TAdvProgressBar* pbTotaal = nullptr;
  TButton* butStop = nullptr;

 protected:
  // A close request is refused.
  void DoClose(TCloseAction& action) override {
    FormClass::DoClose(action);
    action = caNone;
  }

 private:
  bool stopAsked_ = false;
};

class TProgressWindow : public ProgressWindowOn<TForm> {
 public:
  using ProgressWindowOn::ProgressWindowOn;
};

// Makes TProgressWindow the progress window that work makes for itself (CreateProgressWindow), or
// (false) brings back "no window". The application object installs it for its lifetime.
void InstallProgressWindows(bool install = true);
