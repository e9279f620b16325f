#pragma once
// The small window "Selectie samenstellen" of a relatives run: two bars (the persons of the walk
// being run, and the rules) and Stop. While it runs every other window of the program is disabled,
// so that nothing can close the tree, delete persons or start a second run under the walk; the
// run lets the window repaint and Stop be clicked between two persons.
#include <cstdint>

#include "platform/widgets/Forms.h"
#include "ui/objOrvelinForm.h"

class Selectie;
class Stamboom;
class TAdvProgressBar;
class TButton;
class TLabel;

class TDlgSelectiePersoonBewaar : public OrvelinForm {
 public:
  TDlgSelectiePersoonBewaar(TComponent* owner, uint32_t persoon, const Selectie& selectie, Stamboom& tree);

  // Runs the rules and stores the members; false when the user stopped the run (or the members
  // could not be stored).
  bool Run();
  bool IsRunning() const { return running_; }

  void FormShow(TObject* sender);
  void butStopClick(TObject* sender);

  TLabel* LblSelectie = nullptr;
  TAdvProgressBar* pb = nullptr;
  TLabel* LblTotaal = nullptr;
  TAdvProgressBar* total = nullptr;
  TButton* butStop = nullptr;

  // Called once per person the run looks at, after the window had its repaint; tests stop a run
  // half-way from here.
  std::function<void(TDlgSelectiePersoonBewaar&)> OnStap;

 protected:
  // The user cannot close the window; its owner deletes it.
  void DoClose(TCloseAction& action) override;

 private:
  uint32_t persoon_;
  const Selectie& selectie_;
  Stamboom& tree_;
  bool running_ = false;
};

// Makes this window the one every relatives run is shown in (Selectie::FillGroep).
void InstallSelectieRunWindow();
