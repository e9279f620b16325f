#pragma once
// The list of the persons of the open tree: one row per person of the tree's view, painted on
// demand from the view (no object per row), sortable and searchable through the grid frame.
// Every live frame is registered, so that a sort or a column move in one list lays out the others.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/HoverCard.h"
#include "lists/PersonCellText.h"
#include "lists/sFrmGenericStringGrid.h"
#include "recordfiles/RecordsGroup.h"

class THTMLStatusBar;
class TImageList;
class TMenuItem;
class TPopupMenu;
class TToolBar;
class TToolButton;
struct PERSOON_REC;

class TcmpPersonenlijst : public TFrmGenericStringGrid {
 public:
  TcmpPersonenlijst(TComponent* owner, Stamboom* tree, bool chooser);
  ~TcmpPersonenlijst() override;

  // The host's way to the main window: make a person current (with history), and bring the main
  // window to the front.
  std::function<void(uint32_t)> OnGotoPersoon;
  std::function<void()> OnShowMain;
  // Chooser mode: the relation dialog's pick.
  std::function<void()> OnPick;
  // A search in the list's fields made another person current (the grid reports only a person's
  // own clicks and keys as a selection change).
  std::function<void()> OnSearchMoved;
  // The main window's part in the group commands, the same for every list: open the groups window
  // on a group, and commit and refresh after a group's members changed. Either may be empty.
  inline static std::function<void(uint32_t)> OnOpenGroepVenster;
  inline static std::function<void()> OnCommitAndRefresh;

  void SetStamboom(Stamboom* tree);
  void Refresh(const PERSOON_REC* person);
  // The row of `person` becomes the current and selected one, scrolled into view; nothing else of
  // the list changes. Nothing when it is current already or not in the view.
  void ShowPersoon(const PERSOON_REC* person);
  void SetSelectionMode(bool on) { selectionMode_ = on; }
  uint32_t GetCurrentPersonNumber() const;
  void GotoPersoon(uint32_t person);
  void OpenCurrentPerson(Stamboom* tree);
  UnicodeString ColumnHeaderText(bool bold, int column) const;
  void UpdatePersonCount();
  void ClearSelection();
  // Every registered frame but `except` takes the shared layout.
  static void SyncPersonLists(TcmpPersonenlijst* except);
  static const std::vector<TcmpPersonenlijst*>& Registered();

  // The cell texts of the grid.
  void GridGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  // The person a row shows, or, in the relation column, the partner on the line under `y`.
  uint32_t PersonAt(int col, int row, int y);

  // Commands (sCmpPersonenlijstCommands.cpp).
  void ButLockClick(TObject* sender);
  void PopupMenuPopup(TObject* sender);
  void ColumnMenuItemClick(TObject* sender);
  void MitSelectAllClick(TObject* sender);
  void MitFilterGeenClick(TObject* sender);
  void DeleteSelectedPersons();
  // The group commands: the selected persons with their chosen relatives into a new or an
  // existing composed group.
  void PopFilterPopup(TObject* sender);
  void MitSelectieNieuweGroepOptiesClick(TObject* sender);
  void ExistingGroupItemClick(TObject* sender);
  void AddSelectionToGroup(uint32_t groep, const GroepSamenstelling& samenstelling);
  void ApplyLockLook();
  // The overview of the selected rows.
  void ButLijstClick(TObject* sender);

  // Grid events.
  void GridDblClick(TObject* sender);
  void GridKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GridKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void GridAnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& autoHandle);
  void GridSelectionChanged(TObject* sender, int left, int top, int right, int bottom);
  void GridAnchorEnter(TObject* sender, int row, int col, const UnicodeString& anchor);
  void GridAnchorExit(TObject* sender, int row, int col, const UnicodeString& anchor);

  TToolBar* ToolBar1 = nullptr;
  TPanel* ControlBar1 = nullptr;
  TToolButton* ButLijst = nullptr;
  TToolButton* ButLock = nullptr;
  TToolButton* ButFilter = nullptr;
  TToolButton* ButSaveAs = nullptr;
  TToolButton* ButGedcom = nullptr;
  TPopupMenu* PopFilter = nullptr;
  TMenuItem* MitSelecteerPersonen = nullptr;
  TMenuItem* Allepersonenselecteren1 = nullptr;
  TMenuItem* MitGroepNieuw = nullptr;
  TMenuItem* MitSelectieUitbreiden = nullptr;
  THTMLStatusBar* StatusBar = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TImageList* imgIconen = nullptr;

 protected:
  void SavePosition() override;
  void RestorePosition() override;
  bool IsSortAllowed() override;
  void ColumnOrderChanged() override;
  void NavigationKey(uint16_t key) override;
  void IdleProcess() override;
  void SortRows() override;
  void SearchCompleted(int position, const std::vector<SearchField>& fields) override;
  int FindSearchRow(const std::vector<SearchField>& fields) override;
  void AttachAutoComplete(TEdit* field, int kind) override;
  bool HasToolbar() override;

 private:
  int RelationLineHeight() const;
  bool IsPersonRow(int row) const;
  const PERSOON_REC* RowPerson(int row) const;
  void SetRowCountFromView();
  void SetStatus(int panel, const UnicodeString& text);
  void ShowSelectionCount();
  void GiveImages();
  void BuildToolButtons();
  void BuildColumnMenu();
  void BuildSelectionMenu();
  void FillGroupMenu(TMenuItem* menu);

  uint32_t savedPerson_ = 0;
  int savedOffset_ = 0;
  bool selectionMode_ = false;
  bool chooser_;
  PersonCellText cells_;
  HoverCardController hover_{true};
};
