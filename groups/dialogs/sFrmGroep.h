#pragma once
// The window "Groepen": the groups of the tree on the left with their member counts and an
// out-of-date mark, and on the right the persons of one set operation over the chosen groups
// (union, intersection, exactly one, complement), ordered by name on a worker. From here groups
// are made, changed, copied, deleted and recomputed, and the two reports are made.
//
// Ticks are kept by group number, so that a reload after groups were added or renamed elsewhere
// leaves them on the same groups, whatever rows those groups move to.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "groups/GroepenRapport.h"
#include "groups/thrPersonenInGroep.h"
#include "platform/runtime/Geometry.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsPerson.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TAdvStringGrid;
class THTMLStatusBar;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitter;
class TToolBar;
class TToolButton;

class TFrmGroep : public OrvelinForm, public TreeWindowLink {
 public:
  TFrmGroep(TComponent* owner, Stamboom* tree);
  ~TFrmGroep() override;

  // What the window asks of the main window; each may be left empty.
  std::function<void(uint32_t)> OnGotoPersoon;  // make the person current, with history
  std::function<void()> OnShowMain;
  std::function<void()> OnCommitAndRefresh;
  // The main window's saves of the person list's view: as a new tree (the location dialog starts
  // from the proposed path, the privacy answer is the calling thread's flag) and as a GEDCOM file
  // (the export asks its own privacy question). Empty: the command is off.
  std::function<void(const UnicodeString& proposal)> OnBewaarAlsStamboom;
  std::function<void()> OnExporteerGedcom;

  // The window works on the tree it was made with; the main window hands it the next one, and the
  // close of a tree detaches it (null), after which it lists nothing.
  void SetStamboom(Stamboom* tree) override;

  void FillGroepen(uint32_t select);
  void Refresh();
  void UpdateLayout();
  void UpdateButtons();
  void RecomputeGroep(uint32_t groep);
  void SelectGroep(uint32_t groep);
  void FillPersonen();
  void ThreadKlaar();
  bool IsRowChosen(int row) const;
  int CheckedCount() const;
  void UncheckAll();
  // The chosen groups in row order.
  std::vector<uint32_t> ChosenGroups() const;
  GroupOperation ChosenOperation() const;
  const std::vector<GROEP>& Groepen() const { return groepen_; }
  const std::vector<PERSOON_REC>& Resultaat() const { return result_; }
  bool WorkerRunning() const { return !holder_.IsNietGestart(); }
  // The group row of a group number; -1 when it is not listed.
  int RowOf(uint32_t groep) const;

  void ApplyReadOnly(TComponent* root) override;
  void ScaleControls() override;

  void FormShow(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormHide(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormResize(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdGroepGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdGroepSelectionChanged(TObject* sender, int left, int top, int right, int bottom);
  void GrdGroepCheckBoxClick(TObject* sender, int col, int row, bool state);
  void GrdGroepCheckBoxMouseUp(TObject* sender, int col, int row, TMouseButton button, TShiftState shift);
  void GrdGroepDblClick(TObject* sender);
  void GrdPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdPersonenDblClick(TObject* sender);
  void GrdPersonenKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void IdleHandler(TObject* sender, bool& done);

  void ButNieuwClick(TObject* sender);
  void ButWijzigClick(TObject* sender);
  void ButKopieerClick(TObject* sender);
  void ButVerwijderClick(TObject* sender);
  void ButRefreshClick(TObject* sender);
  void ButVerenigingClick(TObject* sender);
  void ButDoorsnedeClick(TObject* sender);
  void ButSymmetrischVerschilClick(TObject* sender);
  void ButComplementClick(TObject* sender);
  void ButLijstPersonenClick(TObject* sender);
  void ButLijstGroepClick(TObject* sender);
  void ButSplitstClick(TObject* sender);
  void ButGedcomClick(TObject* sender);
  // Makes the result the main person list's view (the saves work on the view).
  void SetViewToResult();

  TPanel* ControlBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolBar* ToolBar2 = nullptr;
  TToolBar* ToolBar3 = nullptr;
  TToolBar* ToolBar4 = nullptr;
  TToolButton* ButSplitst = nullptr;
  TToolButton* ButGedcom = nullptr;
  TToolButton* ButLijstGroep = nullptr;
  TToolButton* ButLijstPersonen = nullptr;
  TToolButton* ButRefresh = nullptr;
  TToolButton* ButNieuw = nullptr;
  TToolButton* ButWijzig = nullptr;
  TToolButton* ButKopieer = nullptr;
  TToolButton* ButVerwijder = nullptr;
  TToolButton* ButVereniging = nullptr;
  TToolButton* ButDoorsnede = nullptr;
  TToolButton* ButSymmetrischVerschil = nullptr;
  TToolButton* ButComplement = nullptr;
  TPanel* PnlLeft = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* PnlRight = nullptr;
  TAdvStringGrid* GrdGroep = nullptr;
  TAdvStringGrid* GrdPersonen = nullptr;
  THTMLStatusBar* StatusBar = nullptr;
  TPopupMenu* PopGroep = nullptr;

 private:
  void GiveToolBarsImages();
  void BuildControls();
  void BuildPopup();
  TMenuItem* MenuItem(const char* name) const;
  void PressOperation(TToolButton* button);
  void SetSelectionLook();
  void WriteStatus();
  void Goto(bool showMain);
  const PERSOON_REC* PersonAtRow(int row) const;
  // False when the user stopped it.
  bool RunSelectie(uint32_t groep);
  void InstallIdle();
  bool ReadOnly() const;

  std::vector<GROEP> groepen_;
  std::set<uint32_t> ticked_;
  ThreadPersonenInGroep holder_;
  std::vector<PERSOON_REC> result_;
  bool hintCtrl_ = false;
  bool hintShift_ = false;
  TPoint hintAt_{-1, -1};
};

// The open groups window (window kind 14), null when none is registered.
TFrmGroep* OpenGroepVenster();
// Hands the tree the groups window's refresh, which the tree calls after it changed groups or
// memberships, and the relatives run its window.
void InstallGroupWindows();
