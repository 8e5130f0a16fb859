/*
 * Keeps the cells in one flat array and remembers a single selected place. Selection by place, by
 * tag and by click all end in selectCellAtRow; the click then also sends the control's action.
 */
#include "appkit/matrix.h"

NSMatrix::NSMatrix(NSRect frame, long rows, long columns)
    : NSControl(frame), rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0) {
  for (long i = 0; i < rows_ * columns_; ++i) cells_.push_back(make<NSCell>());
}

NSCell* NSMatrix::cellAtRow(long row, long column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
  // In a grid with 3 columns, row 1, column 2 is cell 1 * 3 + 2 = 5.
  return cells_[static_cast<size_t>(row * columns_ + column)].get();
}

void NSMatrix::selectCellAtRow(long row, long column) {
  if (cellAtRow(row, column)) {
    selected_row_ = row;
    selected_column_ = column;
  } else {
    selected_row_ = selected_column_ = -1;
  }
}

// With duplicate tags the first in row order wins; when no cell matches, the earlier selection
// stays.
bool NSMatrix::selectCellWithTag(long tag) {
  for (long r = 0; r < rows_; ++r) {
    for (long c = 0; c < columns_; ++c) {
      if (cellAtRow(r, c)->tag() == tag) {
        selectCellAtRow(r, c);
        return true;
      }
    }
  }
  return false;
}

void NSMatrix::user_did_select_cell_at_row(long row, long column) {
  selectCellAtRow(row, column);
  performClick(this);
}
