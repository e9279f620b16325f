#pragma once
// What other parts of the main window ask of the relatives list: the relatives computed again for
// a person, what the computation left, and the life course it fills.
#include <vector>

#include "kinship/Verwanten.h"

class AscentList;
class ThreadVerwanten;
class objVerwantenLijst;
struct PERSOON_REC;

class PersoonKinshipService {
 public:
  virtual void StartVerwanten(const PERSOON_REC& person) = 0;
  virtual void FillVerwanten() = 0;
  // Empties the life course and fills it again from the relatives.
  virtual void RefreshLevensloop() = 0;
  virtual void FitLifeCourseColumns() = 0;
  virtual objVerwantenLijst& Lijst() const = 0;
  virtual const std::vector<Verwanten::LevensloopRegel>& LevensloopRegels() const = 0;
  virtual const AscentList& LeftPath() const = 0;
  virtual const AscentList& RightPath() const = 0;
  virtual ThreadVerwanten& Worker() = 0;

 protected:
  ~PersoonKinshipService() = default;
};
