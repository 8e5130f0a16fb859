// A grid of cells of which one at a time is selected, as a group of radio
// buttons is. Each cell carries its own tag, which tells the choice.
#pragma once

#include <vector>

#include "appkit/control.h"
#include "foundation/ref.h"

class NSMatrix : public NSControl {
 public:
  // initWithFrame:mode:cellClass:numberOfRows:numberOfColumns: in radio
  // mode with plain cells; no cell is selected at first.
  NSMatrix(NSRect frame, long rows, long columns);
  const char* className() const override { return "NSMatrix"; }

  long numberOfRows() const { return rows_; }
  long numberOfColumns() const { return columns_; }
  // Null outside the grid.
  NSCell* cellAtRow(long row, long column) const;
  // Selects the cell there; a place outside the grid selects none.
  void selectCellAtRow(long row, long column);
  bool selectCellWithTag(long tag);
  // Null when no cell is selected.
  NSCell* selectedCell() const { return cellAtRow(selected_row_, selected_column_); }
  long selectedRow() const { return selected_row_; }
  long selectedColumn() const { return selected_column_; }
  // A click by the user on a cell: selects it and sends the action.
  void user_did_select_cell_at_row(long row, long column);

 protected:
  ~NSMatrix() override = default;

 private:
  long rows_, columns_;
  std::vector<Ref<NSCell>> cells_;  // row by row
  long selected_row_ = -1, selected_column_ = -1;
};
