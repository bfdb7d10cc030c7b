#pragma once

#include "platform/pc/devices.h"

namespace platform {

// The display of a run whose standard output is no terminal that can position the cursor: no
// cell is shown and no bell rings; the console's text goes out as plain text instead.
class PlainDisplay : public CellDisplay {
 public:
  void Show(const ScreenBuffer&) override {}
  void Bell() override {}
};

}  // namespace platform
