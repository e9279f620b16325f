#pragma once
// The material window: every material item of the open tree in one sortable, searchable grid (the
// tree's own material list, kept in the grid's sort order), and for the current item a preview,
// its stored name, its description, its publish flag and the persons linked to it. Here only the
// description and the publish bits change; material is linked and unlinked in the person window.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/HoverCard.h"
#include "lists/sFrmGenericStringGrid.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsIndex.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TAdvStringGrid;
class TCheckBox;
class THTMLStatusBar;
class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSplitter;
class TToolBar;
class TToolButton;
class TFrmMateriaal;

// The grid of the material window on the shared list frame: sorting, the search fields and the
// column tables are the frame's; the rows are the tree's material list.
class TcmpMateriaal : public TFrmGenericStringGrid {
 public:
  TcmpMateriaal(TFrmMateriaal* window, Stamboom* tree);

  using TFrmGenericStringGrid::SetStamboom;
  using TFrmGenericStringGrid::ApplyColumnWidths;
  // The material of a grid row; 0 for the header or a row beyond the list.
  uint32_t MaterialOfRow(int row) const;
  // Makes the row of the material current, with the top row 4 above it (at least 1).
  void SelectMaterial(uint32_t material);

  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButLijst = nullptr;
  TToolButton* ButLock = nullptr;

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
  bool HasToolbar() override { return true; }

 private:
  TFrmMateriaal* window_;
  uint32_t savedMaterial_ = 0;
};

class TFrmMateriaal : public OrvelinForm, public TreeWindowLink {
 public:
  TFrmMateriaal(TComponent* owner, Stamboom* tree);
  ~TFrmMateriaal() override;

  // What the window asks of the main window; each may be left empty.
  std::function<uint32_t()> CurrentPersoon;            // the main window's current person (0: none)
  std::function<uint32_t()> CurrentPersoonMateriaal;   // that person's current material (0: none)
  std::function<void(uint32_t person, uint32_t material)> OnGotoPersoonMateriaal;
  std::function<void()> OnCommitAndRefresh;
  std::function<void(bool publish)> OnSetMateriaalPubliek;  // the main window's own box, quietly

  void SetStamboom(Stamboom* tree) override;
  // The window has no read-only handling of its own: what it would write is refused there.
  void ApplyReadOnly(TComponent*) override {}
  void Refresh();
  void ShowMateriaal(uint32_t material);
  // The current material (number 0: none) and its linked persons.
  const ARCHIVE& Current() const { return current_; }
  const std::vector<ARCHIVE_KOPPELING>& LinkedPersons() const { return linked_; }

  // Handlers (public for the main window and the tests).
  void FormShow(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormHide(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButLijstClick(TObject* sender);
  void ButLockClick(TObject* sender);
  void GridMateriaalGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GridMateriaalSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GridMateriaalPopupMenuPopup(TObject* sender);
  // The grid's pop-up as it is for a click on `row`: the columns on the header, else the rows.
  void BuildPopupMenu(int row);
  void ColumnMenuItemClick(TObject* sender);
  void SelectAllClick(TObject* sender);
  void GridPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GridPersonenDblClick(TObject* sender);
  void OmschrijvingExit(TObject* sender);
  // The description's menu: its items enabled by what the memo and the clipboard hold.
  void OmschrijvingMenuPopup(TObject* sender);
  void _MATPRIVClick(TObject* sender);
  void FotoClick(TObject* sender);
  void FotoDblClick(TObject* sender);
  void IdleHover();

  TPanel* PnlLeft = nullptr;
  TcmpMateriaal* cmpMateriaal = nullptr;
  TAdvStringGrid* GridMateriaal = nullptr;
  THTMLStatusBar* StatusBar = nullptr;
  TPopupMenu* GridMateriaalPopupMenu = nullptr;
  TSplitter* SplitLinksRechts = nullptr;
  TPanel* PnlRight = nullptr;
  TPanel* PnlRightTopTop = nullptr;
  TLabel* LblFotonaam = nullptr;
  TImage* Foto = nullptr;
  TCheckBox* _MATPRIV = nullptr;
  TSplitter* SplitRechtsBoven_BovenOnder = nullptr;
  TPanel* PnlRightTopBottom = nullptr;
  TMemo* Omschrijving = nullptr;
  TPopupMenu* OmschrijvingMenu = nullptr;
  TSplitter* SplitRechts_BovenOnder = nullptr;
  TPanel* PnlRightBottom = nullptr;
  TAdvStringGrid* GridPersonen = nullptr;

 private:
  friend class TcmpMateriaal;
  void BuildControls();
  void BuildRightSide();
  void ApplyLockLook();
  void UpdateArchive(uint32_t material);
  void LoadPreview(const UnicodeString& path);
  void RefreshPersonen();
  void StoreLayout();
  // Whether writes to the tree are refused now (read-only mode, or a repair holds the files).
  static bool WritesRefused();
  // The full name of the current material when its file exists; empty otherwise.
  UnicodeString ExistingCurrentFile() const;
  void OpenWithDesktop(const UnicodeString& path);

  ARCHIVE current_;
  std::vector<ARCHIVE_KOPPELING> linked_;
  UnicodeString descriptionShown_;  // the description as the memo got it
  HoverCardController hover_{true};
};
