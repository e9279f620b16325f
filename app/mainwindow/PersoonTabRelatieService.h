#pragma once
// What other parts of the main window ask of the tab "Huwelijk": its fill for the partner selected,
// and whether it is still wanted back.
class PersoonTabRelatieService {
 public:
  virtual void FillTabRelatie() = 0;
  // Set when the relation tab was the page shown as it had to be hidden; any other choice of page
  // clears it.
  virtual void SetRelationTabWanted(bool wanted) = 0;

 protected:
  ~PersoonTabRelatieService() = default;
};
