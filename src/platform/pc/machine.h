#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/display.h"
#include "platform/pc/screen_buffer.h"

namespace platform {

// The PC that the program runs on: its screen memory and its devices. A run is handed its
// machine (main builds the real one, a test its own); nothing looks one up.
class Machine {
 public:
  Machine(Clock& clock, Keyboard& keyboard, RandomSource& random, Display& display)
      : clock_(clock), keyboard_(keyboard), random_(random), display_(display) {}

  ScreenBuffer& Screen() { return screen_; }
  // The text console's attribute: what its writes and clears use.
  std::uint8_t TextAttribute() const { return textAttribute_; }
  void SetTextAttribute(std::uint8_t attribute) { textAttribute_ = attribute; }
  Clock& SystemClock() { return clock_; }
  RandomSource& Random() { return random_; }
  Display& Output() { return display_; }
  bool IsTerminal() const { return display_.IsTerminal(); }
  std::optional<TerminalSize> TerminalSizeNow() const { return display_.Size(); }

  // Shows the screen as it is now; every wait below does this first.
  void Refresh() { display_.Show(screen_); }
  // Shows the screen now and then during a long run that does not wait.
  void RefreshWhileBusy() { display_.ShowWhileBusy(screen_); }
  void StartReadingKeys() { keyboard_.StartReadingKeys(); }
  bool KeyWaiting() { return keyboard_.KeyWaiting(); }
  bool WaitForKey(int timeoutMilliseconds) {
    Refresh();
    return keyboard_.WaitForKey(timeoutMilliseconds);
  }
  PcKey ReadKey() {
    Refresh();
    return keyboard_.ReadKey();
  }
  void Sleep(int milliseconds) {
    Refresh();
    clock_.Sleep(milliseconds);
  }

 private:
  ScreenBuffer screen_;
  std::uint8_t textAttribute_ = 0x07;
  Clock& clock_;
  Keyboard& keyboard_;
  RandomSource& random_;
  Display& display_;
};

}  // namespace platform
