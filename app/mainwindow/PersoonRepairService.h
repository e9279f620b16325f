#pragma once
// What other parts of the main window ask of the repair commands: a run started.
class PersoonRepairService {
 public:
  // False when no run started.
  virtual bool StartBestandsherstel(bool opschonen, bool backupAfterwards) = 0;

 protected:
  ~PersoonRepairService() = default;
};
