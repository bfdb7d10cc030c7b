/*
 * Keeps a row index that the key codes step round in a circle, and leaves the painting to a
 * callback that is told which row is selected.
 */
#include "ui/row_selection.h"

#include <algorithm>

#include "platform/pc/pc_keys.h"

namespace ui {

RowSelection::RowSelection(int rows) : rows_(std::max(rows, 1)) {}

void RowSelection::Follow(platform::PcKey key) {
  if (key == platform::keys::kDown) selected_ = (selected_ + 1) % rows_;
  // Adding the row count first keeps the remainder from going negative: with 5 rows, Up from 0
  // gives 4.
  if (key == platform::keys::kUp) selected_ = (selected_ + rows_ - 1) % rows_;
}

void RowSelection::DrawSelectedOver(const RowPainter& paint) const {
  for (int row = 0; row < rows_; ++row) paint(row, false);
  paint(selected_, true);
}

void RowSelection::DrawSelectedFirst(const RowPainter& paint) const {
  paint(selected_, true);
  for (int row = 0; row < rows_; ++row) {
    if (row != selected_) paint(row, false);
  }
}

}  // namespace ui
