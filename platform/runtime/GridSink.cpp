/*
 * Keeps a grid's cells in sparse maps, so that a cell never written reads as the empty text or 0.
 * Writes of texts and integers and changes of the current row are checked against the size first;
 * reads are not. Shrinking the grid drops the texts, integers and scroll bars of the lost rows, so
 * that rows added later start without them.
 */
#include "platform/runtime/GridSink.h"

#include <algorithm>

#include "platform/runtime/Exception.h"

namespace {

void CheckCell(int col, int row, int cols, int rows) {
  if (col < 0 || row < 0 || col >= cols || row >= rows) {
    throw ERangeError("Grid index out of range (" + IntToStr(col) + ", " + IntToStr(row) + ")");
  }
}

template <class Map>
void EraseRowsFrom(Map& map, int rows) {
  std::erase_if(map, [rows](const auto& entry) { return entry.first.second >= rows; });
}

}  // namespace

// The members initialise in declaration order, each from the one before: 5 rows with 9 fixed give
// fixedRows_ 4 and row_ 4.
MemoryGridSink::MemoryGridSink(int cols, int rows, int fixedRows)
    : cols_(std::max(1, cols)), rows_(std::max(1, rows)), fixedRows_(std::clamp(fixedRows, 0, rows_ - 1)),
      row_(fixedRows_) {}

void MemoryGridSink::SetRowCount(int rows) {
  rows_ = std::max(1, rows);
  // Lowered before row_ is clamped, because std::clamp needs a lower bound that is not above the
  // upper.
  fixedRows_ = std::min(fixedRows_, rows_ - 1);
  row_ = std::clamp(row_, fixedRows_, rows_ - 1);
  EraseRowsFrom(texts_, rows_);
  EraseRowsFrom(ints_, rows_);
  std::erase_if(scrollBars_, [this](const Key& key) { return key.second >= rows_; });
}

UnicodeString MemoryGridSink::Cells(int col, int row) const {
  const auto it = texts_.find({col, row});
  return it == texts_.end() ? UnicodeString() : it->second;
}

void MemoryGridSink::SetCells(int col, int row, const UnicodeString& text) {
  CheckCell(col, row, cols_, rows_);
  texts_[{col, row}] = text;
}

int MemoryGridSink::Ints(int col, int row) const {
  const auto it = ints_.find({col, row});
  return it == ints_.end() ? 0 : it->second;
}

void MemoryGridSink::SetInts(int col, int row, int value) {
  CheckCell(col, row, cols_, rows_);
  ints_[{col, row}] = value;
}

void MemoryGridSink::SetRow(int row) {
  CheckCell(0, row, cols_, rows_);
  if (row < fixedRows_ || row == row_) return;
  row_ = row;
  if (!suspended_) selectEvents_.push_back(row);
}

void MemoryGridSink::EndUpdate() {
  if (updates_ == 0) {
    unbalanced_ = true;
    return;
  }
  --updates_;
}
