#pragma once
// What code that fills a string grid needs of it, without the window: rows, cell texts (in the
// grid's cell markup), the hidden integer of a cell, the current row, row sizing and updates. The
// window layer's string grid implements it; MemoryGridSink keeps the same in memory, so that the
// filling code can run and be checked without a display.
//
// Rows and columns count from 0; the first FixedRows() rows are the header. Writing a cell outside
// the grid, or making a row current that the grid does not have, throws ERangeError; reading a
// cell outside it answers the empty text and 0. A header row cannot become current: setting it
// changes nothing.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class IGridSink {
 public:
  virtual ~IGridSink() = default;

  virtual int RowCount() const = 0;
  // At least 1 row remains.
  virtual void SetRowCount(int rows) = 0;
  virtual int ColCount() const = 0;
  virtual int FixedRows() const = 0;

  virtual UnicodeString Cells(int col, int row) const = 0;
  virtual void SetCells(int col, int row, const UnicodeString& text) = 0;
  // The cell's hidden integer, 0 until set; independent of its text.
  virtual int Ints(int col, int row) const = 0;
  virtual void SetInts(int col, int row, int value) = 0;

  // The current row. Setting it raises the grid's select-cell event (which may refuse the row)
  // unless that event is suspended.
  virtual int Row() const = 0;
  virtual void SetRow(int row) = 0;
  // While suspended, changes of the current row raise no select-cell event.
  virtual void SetSelectCellSuspended(bool suspended) = 0;

  // Gives the row the height its cells need, at most `maxHeight` pixels (0: no limit).
  virtual void AutoSizeRow(int row, int maxHeight) = 0;
  // A cell whose text is taller than its row gets a scroll bar of its own.
  virtual bool HasScrollBar(int col, int row) const = 0;
  virtual void AddScrollBar(int col, int row) = 0;

  // Changes between these two are shown at once at the outer EndUpdate.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

class MemoryGridSink : public IGridSink {
 public:
  MemoryGridSink(int cols, int rows, int fixedRows = 0);

  int RowCount() const override { return rows_; }
  void SetRowCount(int rows) override;
  int ColCount() const override { return cols_; }
  int FixedRows() const override { return fixedRows_; }
  UnicodeString Cells(int col, int row) const override;
  void SetCells(int col, int row, const UnicodeString& text) override;
  int Ints(int col, int row) const override;
  void SetInts(int col, int row, int value) override;
  int Row() const override { return row_; }
  void SetRow(int row) override;
  void SetSelectCellSuspended(bool suspended) override { suspended_ = suspended; }
  void AutoSizeRow(int row, int maxHeight) override { autoSized_[row] = maxHeight; }
  bool HasScrollBar(int col, int row) const override { return scrollBars_.count({col, row}) != 0; }
  void AddScrollBar(int col, int row) override { scrollBars_.insert({col, row}); }
  void BeginUpdate() override { ++updates_; }
  void EndUpdate() override;

  // What the code did: the rows that were made current while the select-cell event was live, the
  // height limit each auto-sized row was given, and whether every BeginUpdate was ended.
  const std::vector<int>& SelectEvents() const { return selectEvents_; }
  const std::map<int, int>& AutoSizedRows() const { return autoSized_; }
  bool UpdatesBalanced() const { return updates_ == 0 && !unbalanced_; }

 private:
  using Key = std::pair<int, int>;  // column, row

  int cols_;
  int rows_;
  int fixedRows_;
  int row_;
  bool suspended_ = false;
  int updates_ = 0;
  bool unbalanced_ = false;  // an EndUpdate came without its BeginUpdate
  std::map<Key, UnicodeString> texts_;
  std::map<Key, int> ints_;
  std::set<Key> scrollBars_;
  std::map<int, int> autoSized_;
  std::vector<int> selectEvents_;
};
