#pragma once
// What other parts of the main window ask of the shell's own commands: the language menu filled
// again after the languages changed, and the colour button of the person.
class TObject;

class PersoonShellCommandsService {
 public:
  // Fills the language menu from the languages found.
  virtual void MenuTaalClick(TObject* sender) = 0;
  virtual void ButKleurClick(TObject* sender) = 0;

 protected:
  ~PersoonShellCommandsService() = default;
};
