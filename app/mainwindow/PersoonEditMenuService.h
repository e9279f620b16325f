#pragma once
// What the other parts of the main window ask of the Edit menu: its commands follow the text field
// that changed or got the focus, and go off when a field is left.
class TObject;

class PersoonEditMenuService {
 public:
  virtual void EditChange(TObject* sender) = 0;
  virtual void DisableEditMenu() = 0;

 protected:
  ~PersoonEditMenuService() = default;
};
