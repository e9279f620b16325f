#pragma once
// What other parts of the main window ask of the online result view: the current person's match
// result shown again, and the result button sized to the window's font.
class OnlineResultViewService {
 public:
  virtual void ShowMatchResult(int reason) = 0;
  virtual void SizeOnlineResultButton() = 0;

 protected:
  ~OnlineResultViewService() = default;
};
