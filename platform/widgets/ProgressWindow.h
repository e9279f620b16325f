#pragma once
// The program's small progress window: a caption, one line of text and a bar. The plain progress
// window of long operations, the save window and the close window are all this one window. It is
// shown modeless, cannot be closed by the user (only the code that showed it hides it), and lets
// the user interface repaint at every step.
#include "platform/runtime/Progress.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

class TProgressWindow : public TForm, public IProgress {
 public:
  explicit TProgressWindow(TComponent* owner);

  void Show() override;
  void Hide() override;
  void SetCaption(const UnicodeString& caption) override { TForm::SetCaption(caption); }
  void SetText(const UnicodeString& text) override { Label->SetCaption(text); }
  // Steps past the maximum keep the bar full.
  void SetRange(int maximum, int position) override;
  void StepIt() override;

  TLabel* Label;
  TProgressBar* pbTotaal;

 protected:
  void DoClose(TCloseAction& action) override;
};

// Makes TProgressWindow the progress window that work makes for itself (CreateProgressWindow), or
// (false) brings back "no window". The application object installs it for its lifetime.
void InstallProgressWindows(bool install = true);
