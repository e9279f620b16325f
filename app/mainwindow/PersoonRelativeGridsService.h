#pragma once
// What other parts of the main window ask of the relatives grids: a partner row selected.
class PersoonRelativeGridsService {
 public:
  // Selects a data row of the partner grid without further effect.
  virtual void SelectPartnerRow(int row) = 0;

 protected:
  ~PersoonRelativeGridsService() = default;
};
