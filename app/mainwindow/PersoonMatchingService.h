#pragma once
// What other parts of the main window ask of the online matching: its idle step and a match
// request for the current person.
class TObject;

class PersoonMatchingService {
 public:
  virtual void MatchIdleStep() = 0;
  virtual void ButMovarMatchClick(TObject* sender) = 0;

 protected:
  ~PersoonMatchingService() = default;
};
