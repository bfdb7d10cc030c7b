#pragma once

#include <cstdint>
#include <functional>

#include "console/door_console.h"
#include "platform/pc/devices.h"
#include "ui/screen_saver.h"
#include "ui/screen_slots.h"

// The key wait of the configuration screens and the field editor, which runs the screen saver.
namespace ui {

struct KeyWaitSettings {
  std::uint16_t saverTimeout = 120;  // seconds without a key before the screen saver starts
  bool clockEnabled = true;          // whether the key wait runs the screen saver
  std::function<void()> idleHook;    // called every time the key wait looks for a key
};

class KeyWait {
 public:
  // Keys come through the run's door console; the screen under the saver is kept in slot 1 of
  // the run's screen slots.
  KeyWait(const door::DoorConsole& door, ScreenSlots& slots)
      : door_(door), slots_(slots), saver_(door.Machine()) {}
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;

  // Waits for a key while the screen saver runs, puts the screen back and takes the key.
  platform::PcKey ReadUiKey();

  KeyWaitSettings settings;
  // The saver of the wait, for a look at its count.
  const ScreenSaver& Saver() const { return saver_; }

 private:
  bool SaverRunning() const;
  int NextWakeMilliseconds() const;
  std::int64_t MillisecondsOfDay() const;

  const door::DoorConsole& door_;
  ScreenSlots& slots_;
  ScreenSaver saver_;
};

}  // namespace ui
