#pragma once
// The sources of the open tree in a five-column grid, on the shared list frame: sortable by
// several columns (the order is the tree's source list itself), searchable, with columns that can
// be moved and hidden; the layout is shared by every sources list. Standalone it shows its tool bar
// and status bar; embedded in the source-link dialog both are hidden and a double click or Enter
// picks the current source.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/sFrmGenericStringGrid.h"

class THTMLStatusBar;
class TPopupMenu;
class TToolBar;
class TToolButton;
struct BRON;

class TCmpBronnen : public TFrmGenericStringGrid {
 public:
  TCmpBronnen(TComponent* owner, bool embedded);

  // The source picked (embedded mode: double click or Enter on a source row).
  std::function<void()> OnPick;

  using TFrmGenericStringGrid::SetStamboom;
  void Refresh();
  // The number of the source in the selected row; 0 for the header or a row beyond the list.
  uint32_t GetCurrentBron() const;
  bool Embedded() const { return embedded_; }

  // Sorts the tree's source list by the layout's keys, ties by number.
  static void SortBronnen(Stamboom& tree);
  // The shared column tables ("SourceList").
  static GridColumnTables BronTables();
  // The header text of a column (bold with its place when the kind is a sort key).
  UnicodeString HeaderText(int column) const;
  // The plain content of a cell of a source.
  static UnicodeString CellText(Stamboom& tree, const BRON& source, int kind);
  // The position of the first source not less than the key the search texts make (-1: no sources).
  static int ZoekPositie(Stamboom& tree, const std::vector<std::pair<int, UnicodeString>>& texts);

  void GrdBronnenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdBronnenClickCell(TObject* sender, int row, int col);
  void GrdBronnenDblClick(TObject* sender);
  void GrdBronnenKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void PupKolommenPopup(TObject* sender);
  void ColumnMenuItemClick(TObject* sender);
  void butLockClick(TObject* sender);

  TToolBar* ToolBar1 = nullptr;
  TToolButton* ButLijst = nullptr;
  TToolButton* butLock = nullptr;
  TEdit* Naam = nullptr;
  THTMLStatusBar* Statusbar = nullptr;
  TPopupMenu* PupKolommen = nullptr;

 protected:
  void SavePosition() override {}
  void RestorePosition() override { Refresh(); }
  bool IsSortAllowed() override;
  void ColumnOrderChanged() override { Refresh(); }
  void NavigationKey(uint16_t key) override;
  void IdleProcess() override;
  void SortRows() override;
  void SearchCompleted(int, const std::vector<SearchField>&) override {}
  int FindSearchRow(const std::vector<SearchField>& fields) override;
  void AttachAutoComplete(TEdit* field, int kind) override;
  bool HasToolbar() override { return !embedded_; }

 private:
  void ApplyLockLook();
  void Picked(Stamboom* tree);

  bool embedded_;
};
