#pragma once
// What the relatives grids ask of the window: going to a person, the rebuild after a change, the
// person's fields and relation tab filled for the partner selected, the partner order, the
// relatives list's results for the hover cards, the idle step of the online matching, and the
// handlers of other parts on the grids this part makes.
#include <cstdint>
#include <vector>

#include "app/mainwindow/PersoonPartHost.h"
#include "kinship/Verwanten.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class AscentList;
class TObject;
class objVerwantenLijst;

class PersoonRelativeGridsHost : public PersoonPartHost {
 public:
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  // The person's fields and the relation tab, filled from the person as it is now.
  virtual void FillFields() = 0;
  virtual void FillRelationTab() = 0;
  // The partners' order: made manual, and the selected partner moved one place.
  virtual void SetPartnerOrderManual() = 0;
  virtual void MovePartner(bool up) = 0;
  // What the relatives list computed: the life course, the relatives and the kinship line's two
  // paths; and the life course filled again.
  virtual const std::vector<Verwanten::LevensloopRegel>& LifeCourseLines() const = 0;
  virtual objVerwantenLijst& RelativesList() const = 0;
  virtual const AscentList& KinshipPath(bool left) const = 0;
  virtual void FillRelatives() = 0;
  virtual void MatchIdleStep() = 0;
  // Other parts' handlers on these grids.
  virtual void AnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) = 0;
  virtual void GroupSelectionChanged(TObject* sender, int left, int top, int right, int bottom) = 0;
  virtual void GroupPersonsKeyUp(TObject* sender, uint16_t& key, TShiftState shift) = 0;
  virtual void FactColumnSized(TObject* sender, int col) = 0;
  virtual void FactKeyDown(TObject* sender, uint16_t& key, TShiftState shift) = 0;
  virtual void ChangeFact(TObject* sender) = 0;

 protected:
  ~PersoonRelativeGridsHost() = default;
};
