#pragma once

#include <functional>

#include "platform/pc/devices.h"

// The one widget for a list of rows with one of them selected: the menu, the text pages and the
// colours page. Up and Down move the selection and wrap around at either end; drawing paints
// every row and marks the selected one. A list may have any number of rows.
namespace ui {

class RowSelection {
 public:
  // How a screen paints one row of its list: plain, or as the selected row.
  using RowPainter = std::function<void(int row, bool selected)>;

  // The first row is selected; a list has at least one row.
  explicit RowSelection(int rows);

  int Rows() const { return rows_; }
  // The selected row, from 0.
  int Selected() const { return selected_; }

  // Down selects the next row, Up the one before, each wrapping around; every other key leaves
  // the selection as it is. The key is the screen's own reading of what was typed.
  void Follow(platform::PcKey key);

  // Every row plain, then the selected one again as selected.
  void DrawSelectedOver(const RowPainter& paint) const;
  // The selected row first, then every other row plain.
  void DrawSelectedFirst(const RowPainter& paint) const;

 private:
  int rows_;
  int selected_ = 0;
};

}  // namespace ui
