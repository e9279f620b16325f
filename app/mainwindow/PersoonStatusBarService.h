#pragma once
// What other parts of the main window ask of the status bar: the progress panel of a long
// operation shown, moved on and put back.
class PersoonStatusBarService {
 public:
  virtual void ShowStatusProgress() = 0;
  virtual void SetStatusProgress(int max, int position) = 0;
  virtual void ResetStatusProgress() = 0;

 protected:
  ~PersoonStatusBarService() = default;
};
