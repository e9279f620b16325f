#pragma once
// Walks the visible controls of a window at its present size and collects what a person would see
// as broken: a text wider than the room its control gives it (a tree's nodes included), a control
// lying over a sibling, a label whose text runs up to the field beside it, a control outside its
// parent's visible area, a control that must be shown but is not, a button (of a tool bar or not)
// whose image draws nothing or that shows neither image nor text, a grid cell in view whose text
// loses lines in its row, a column whose texts are cut while the grid has room for them, a status
// panel that cuts its text, a text cut short without its whole text in a tip, a caption bar without
// room for its text, or a dialog not centred over the window it was opened from.
#include <string>
#include <vector>

class TAdvStringGrid;
class TForm;
class TControl;
class TMemo;
class TWinControl;
class QWidget;

namespace layoutaudit {

struct Finding {
  std::string view;     // the window (and tab) audited
  std::string control;  // the control's path of names below the window
  std::string what;
};

class LayoutAudit {
 public:
  // Audits `form` as one view named `view`; `mustShow` names controls (by Name) that its first
  // state shows.
  void Audit(TForm& form, const std::string& view, const std::vector<std::string>& mustShow = {});
  // Audits the form once for every tab of each of its page controls, then puts the tabs back.
  void AuditWithPages(TForm& form, const std::string& view, const std::vector<std::string>& mustShow = {});

  // Audits a shown message box as one view: its controls as a window's, and its message shown
  // whole without room left empty, the box on the work area.
  void AuditMessageBox(TForm& box, TMemo& message, const std::string& view);

  // A modal form opened from `owner`: it must stand centred over it (or as near as the work area
  // lets it). Without an owner nothing is checked.
  void CheckPlacedOver(TForm& form, const QWidget* owner, const std::string& view);

  // While set, the views audited count as filled from a tree of real data.
  bool FromData = false;

  int Views() const { return views_; }
  int FilledFromData() const { return filled_; }
  int MessageBoxes() const { return boxes_; }
  int Controls() const { return controls_; }
  int Images() const { return images_; }
  const std::vector<Finding>& Findings() const { return findings_; }
  // "audited N windows (B message boxes), M controls (I images), D filled from data, K findings".
  std::string Summary() const;

 private:
  void Walk(TWinControl& parent, const std::string& view, const std::string& path);
  void CheckText(TControl& control, const std::string& view, const std::string& path);
  void CheckCells(TAdvStringGrid& grid, const std::string& view, const std::string& path);
  void CheckColumnRoom(TAdvStringGrid& grid, const std::string& view, const std::string& path);
  void CheckStatusPanels(TControl& control, const std::string& view, const std::string& path);
  void CheckImage(TControl& control, const std::string& view, const std::string& path);
  void CheckPlace(TWinControl& parent, TControl& control, const std::string& view, const std::string& path);
  void CheckOverlaps(TWinControl& parent, const std::string& view, const std::string& path);
  void CheckLabelGaps(const std::vector<TControl*>& shown, const std::string& view, const std::string& path);
  void Report(const std::string& view, const std::string& path, const std::string& what);

  void CheckMessageWhole(TForm& box, TMemo& message, const std::string& view);

  int views_ = 0;
  int boxes_ = 0;
  int controls_ = 0;
  int images_ = 0;
  int filled_ = 0;
  std::vector<Finding> findings_;
};

}  // namespace layoutaudit
