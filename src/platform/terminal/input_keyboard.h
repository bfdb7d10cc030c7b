#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/pc/devices.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_timing.h"

namespace platform {

// The terminal's modes for reading keys, made from the modes given. Raw: every byte as it comes,
// Ctrl-C and Ctrl-Z as characters, no echo.
termios KeyReadModes(termios modes);

// Keys from standard input, decoded. From a terminal they are read in raw mode, which is set
// only while keys are looked for, so that Ctrl-C still interrupts a long run elsewhere; a lone
// Esc is told from a sequence by a short wait. The terminal's modes are touched only once the run
// says it reads keys (or first reads one). From a pipe the bytes alone decide, and the end of
// input is a waiting key that reads as Esc.
class InputKeyboard : public Keyboard {
 public:
  // betweenReads: the terminal's modes outside key reads from the start of key reading on;
  // nothing when standard input is not a terminal. onWake: called whenever a wait for keys
  // wakes, a signal's included, so that the screen can answer a resize while the run waits.
  InputKeyboard(std::optional<termios> betweenReads, std::function<void()> onWake);

  void StartReadingKeys() override;
  bool KeyWaiting() override { return Fill(0); }
  bool WaitForKey(int timeoutMilliseconds) override { return Fill(timeoutMilliseconds); }
  PcKey ReadKey() override;

  // True once a key read has set the terminal raw: type-ahead then belongs to the run.
  bool ReadFromTerminal() const { return readFromTerminal_; }

 private:
  class RawScope;

  bool Fill(int timeoutMilliseconds);
  bool FillUntil(int timeoutMilliseconds, std::optional<SteadyClock::time_point> cameWhileBusy);
  bool ReadAvailable(SteadyClock::time_point arrived);
  bool End();

  KeyDecoder decoder_;
  std::optional<termios> betweenReads_;
  termios rawModes_{};
  std::function<void()> onWake_;
  std::chrono::milliseconds escapeWait_;
  LateTailWindow lateTail_;
  SteadyClock::time_point cutOffAt_{};
  SteadyClock::time_point lookedLast_{};
  bool readingKeys_ = false;
  SteadyClock::time_point lastByteAt_{};
  bool ended_ = false;
  int escapesAfterEnd_ = 0;
  bool readFromTerminal_ = false;
};

}  // namespace platform
