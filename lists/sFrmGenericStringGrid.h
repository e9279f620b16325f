#pragma once
// The sortable, searchable grid frame behind the person lists: one grid below a top panel, with
// sorting by header clicks (with a lock), a row of incremental search fields above the sorted
// columns, and column order and widths kept in shared tables by column kind. Everything that
// depends on the rows' content is left to the derived frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/GridColumnTables.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"

class Stamboom;
class TAdvStringGrid;
class TEdit;
class TPanel;
class TTimer;

// A search field above the grid, tied to its own sort key.
struct SearchField {
  TEdit* edit = nullptr;
  int kind = 0;
  int keyIndex = 0;
  int width = 0;  // its column's room, before the pane's edge cuts it
};

class TFrmGenericStringGrid : public TFrame {
 public:
  using EnterCallback = std::function<void(Stamboom*)>;

  TFrmGenericStringGrid(TComponent* owner, bool chooser, Stamboom* tree, const GridColumnTables& tables,
                        EnterCallback onEnter);
  ~TFrmGenericStringGrid() override;

  Stamboom* GetStamboom() const { return tree_; }
  // A free-standing host's activation: the idle slot, the fields laid out, the focus on the first.
  void Activate();
  // The host hides or goes: the fields go, the widths shown are kept in the tables.
  void Deactivate();
  void ApplyColors();
  void ApplyColorsLocked();
  bool IsSortable(int kind) const { return tables_.IsSortable(kind); }
  void LayoutSearchEdits(bool rebuild);
  // Each field ends at its column's end or at the pane's edge, whichever comes first.
  void FitSearchFieldsToPane();
  // Keeps the typed texts across a refresh (the fields rebuilt, their texts put back without a
  // search) and the current row in view.
  void RestoreSearchEdits();
  void StartSearchTimer(TEdit* field);
  const std::vector<SearchField>& SearchFields() const { return fields_; }
  const GridColumnTables& Tables() const { return tables_; }
  // The application's idle slot, while this frame holds it.
  void IdleHandler(TObject* sender, bool& done);
  void InstallIdleHandler();

  // Event handlers (public for the hosts and the tests).
  void GridClickCell(TObject* sender, int row, int col);
  void GridColumnMoved(TObject* sender, int from, int to);
  void GridEndColumnSize(TObject* sender, int col);
  void GridTopLeftChanged(TObject* sender);
  // One row per notch while the pointer (a screen position) lies over the grid; handled then even
  // when nothing scrolled.
  void FrameMouseWheel(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled);
  void TimerTimer(TObject* sender);
  void ZoekKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ZoekKeyUp(TObject* sender, uint16_t& key, TShiftState shift);

  TPanel* PnlTop = nullptr;
  TEdit* Zoek = nullptr;
  TPanel* PnlCenter = nullptr;
  TAdvStringGrid* Grid = nullptr;
  TTimer* Timer = nullptr;

 protected:
  virtual void SavePosition() = 0;
  virtual void RestorePosition() = 0;
  virtual bool IsSortAllowed() = 0;
  virtual void ColumnOrderChanged() = 0;
  virtual void NavigationKey(uint16_t key) = 0;
  virtual void IdleProcess() = 0;
  virtual void SortRows() = 0;
  virtual void SearchCompleted(int position, const std::vector<SearchField>& fields) = 0;
  virtual int FindSearchRow(const std::vector<SearchField>& fields) = 0;
  virtual void AttachAutoComplete(TEdit* field, int kind) = 0;
  virtual bool HasToolbar() = 0;

  void SetStamboom(Stamboom* tree) { tree_ = tree; }
  // The grid's column widths from the tables, in display order.
  void ApplyColumnWidths();
  // The row that Up, Down, Page Up or Page Down in a search field leads to (data rows only).
  int RowAfterKey(uint16_t key) const;
  int FontSize() const { return fontSize_; }
  bool Chooser() const { return chooser_; }

 private:
  void DeleteSearchFields();
  TEdit* MakeSearchField(int index);
  void ConnectChange(TEdit* field);
  void CopyWidthsToTables();
  int FieldIndex(TObject* sender) const;

  Stamboom* tree_;
  bool chooser_;
  int fontSize_ = 10;
  GridColumnTables tables_;
  EnterCallback onEnter_;
  std::vector<SearchField> fields_;
  TEdit* changedField_ = nullptr;
  int lastLeftCol_ = -1;  // per frame: scrolling one list must not hold back another's layout
};
