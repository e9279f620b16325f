#pragma once
// What other parts of the main window ask of the tab "Feiten": the facts grid's columns after a
// layout or a column's resize, and the change and delete commands on the fact selected.
class TObject;

class PersoonTabFeitService {
 public:
  virtual void AdjustGrdFeitColumns() = 0;
  virtual void GrdFeitEndColumnSize(TObject* sender, int col) = 0;
  virtual void FeitWijzigenClick(TObject* sender) = 0;
  virtual void FeitVerwijderenClick(TObject* sender) = 0;

 protected:
  ~PersoonTabFeitService() = default;
};
