#pragma once

#include <cstdint>

// The on-screen clock that blanks the screen while the key wait goes on too long.
namespace ui {

void ClockStart();
void ClockTick(std::uint16_t timeoutSeconds);

}  // namespace ui
