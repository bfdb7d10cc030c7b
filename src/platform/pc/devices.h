#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/pc/screen_buffer.h"
#include "util/clock_reading.h"

// The small interfaces through which the program reaches the machine. Each has a real
// implementation and an in-memory one for tests.
namespace platform {

// A key as the PC keyboard reports it: a character code, or 0 and a scan code for an extended
// key (Up is 0 then 48h).
struct PcKey {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
  bool operator==(const PcKey&) const = default;
};

// A key that gives a character code.
constexpr PcKey CharacterKey(std::uint8_t character) {
  return {character, 0};
}
// An extended key: 0 and its scan code.
constexpr PcKey ExtendedKey(std::uint8_t scan) {
  return {0, scan};
}

using util::ClockReading;

inline constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

// The time of day of a reading, in milliseconds since midnight.
inline std::int64_t MillisecondsOfDay(const ClockReading& reading) {
  return ((reading.hour * 60LL + reading.minute) * 60 + reading.second) * 1000 +
         reading.hundredths * 10;
}

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading Now() = 0;
  // Waits the given time; nothing else happens meanwhile.
  virtual void Sleep(int milliseconds) = 0;
};

// Thrown by a keyboard whose input has ended when the program goes on reading keys long after
// the end: a screen that has no way out by Esc would otherwise wait for ever.
struct KeyboardInputEnded : std::runtime_error {
  KeyboardInputEnded() : std::runtime_error("tidewell: the keyboard input has ended") {}
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The run reads keys from now on to its end: a terminal is set for key reading now, so that
  // keys typed during an animation are kept for the screens and never echoed. A run that never
  // says so leaves the terminal's modes alone until it reads a key.
  virtual void StartReadingKeys() {}
  // Is a key waiting? Never waits and never takes the key.
  virtual bool KeyWaiting() = 0;
  // Blocks until a key is waiting or the time is up; true when a key is waiting.
  virtual bool WaitForKey(int timeoutMilliseconds) = 0;
  // Blocks until a key comes and takes it.
  virtual PcKey ReadKey() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to bound - 1.
  virtual int Below(int bound) = 0;
};

// A terminal's size in character cells.
struct TerminalSize {
  int columns;
  int rows;
};

// Where the emulated screen's cells are shown: a terminal, or nowhere when there is none. What
// the console writes as text when no screen is drawn goes to a TextOutput instead; Display
// (display.h) chooses between the two.
class CellDisplay {
 public:
  virtual ~CellDisplay() = default;
  // The size of the terminal the screen is drawn on, as it was last read.
  virtual std::optional<TerminalSize> Size() const { return std::nullopt; }
  // Brings the shown screen up to date with the emulated one.
  virtual void Show(const ScreenBuffer& screen) = 0;
  // For a long run without waits: brings the shown screen up to date when the last time was a
  // while ago (a tenth of a second), so that the console's lines show as they are written.
  virtual void ShowWhileBusy(const ScreenBuffer&) {}
  // Rings the bell.
  virtual void Bell() = 0;
  // True when the terminal has a row below the screen, where SetLineBelowScreen shows a line
  // (with the next Show; nothing blanks the row again).
  virtual bool HasRowBelowScreen() const { return false; }
  virtual void SetLineBelowScreen(const std::optional<LineBelowScreen>&) {}
  // True when the process is in the background of the terminal, which then shows another job's
  // output.
  virtual bool InBackground() { return false; }
};

// Where the console's text goes when no screen is drawn: plain text, as a pipe takes it.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // The console's written bytes (code page 437) as a stream of text.
  virtual void Text(std::string_view cp437) = 0;
  // Text from a file or a field, every byte its glyph (BEL, BS, CR and LF too).
  virtual void Glyphs(std::string_view cp437) = 0;
  // True when nothing reads the output any more (the reading end of a pipe is closed).
  virtual bool ReaderGone() const { return false; }
};

}  // namespace platform
