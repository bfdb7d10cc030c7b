#include "ui/screen_saver.h"

namespace ui {
void ClockStart() {}
void ClockTick(std::uint16_t) {}
}  // namespace ui
