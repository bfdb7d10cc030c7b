#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/pc/devices.h"

// In-memory devices for tests, benchmarks and fuzzing: a clock that moves only when told to or
// when the program waits, keys typed from a script, a repeatable random source and a display
// that records what it was given.
namespace testkit {

class FakeClock : public platform::Clock {
 public:
  FakeClock() = default;
  explicit FakeClock(const platform::ClockReading& start) { Set(start); }

  void Set(const platform::ClockReading& reading);
  void Advance(std::int64_t milliseconds) { millisecondsOfDay_ += milliseconds; }
  std::int64_t Milliseconds() const { return millisecondsOfDay_; }
  std::int64_t SleptMilliseconds() const { return slept_; }

  platform::ClockReading Now() override;
  void Sleep(int milliseconds) override {
    slept_ += milliseconds;
    Advance(milliseconds);
  }

 private:
  platform::ClockReading date_{};
  std::int64_t millisecondsOfDay_ = 0;
  std::int64_t slept_ = 0;
};

// Thrown when the program waits for a key after the script has run out, so that a test ends
// instead of waiting for ever.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("the key script has run out") {}
};

class ScriptedKeyboard : public platform::Keyboard {
 public:
  explicit ScriptedKeyboard(FakeClock& clock) : clock_(clock) {}

  // The one way a test types: a key that arrives idleMilliseconds after the previous one was
  // taken (or after the start), keys one right after another, or the characters of a text.
  // Keys are made with pc_keys.h.
  ScriptedKeyboard& Type(platform::PcKey key, int idleMilliseconds = 0);
  ScriptedKeyboard& Type(std::initializer_list<platform::PcKey> keys);
  ScriptedKeyboard& TypeText(std::string_view text);
  std::size_t KeysLeft() const { return script_.size(); }

  bool KeyWaiting() override;
  bool WaitForKey(int timeoutMilliseconds) override;
  platform::PcKey ReadKey() override;

 private:
  struct Entry {
    platform::PcKey key;
    int idleMilliseconds;
  };
  std::int64_t FrontReadyAt();

  FakeClock& clock_;
  std::deque<Entry> script_;
  std::optional<std::int64_t> frontReadyAt_;
};

// A small linear congruential generator: the same numbers on every run.
class SequenceRandom : public platform::RandomSource {
 public:
  explicit SequenceRandom(std::uint32_t seed = 1) : state_(seed) {}
  int Below(int bound) override;

 private:
  std::uint32_t state_;
};

// Records what the machine shows: the screens, the bells and the line below the screen while
// it draws on a terminal, the plain text otherwise.
class CapturingDisplay : public platform::CellDisplay, public platform::TextOutput {
 public:
  void Show(const platform::ScreenBuffer&) override { ++shows_; }
  void Text(std::string_view cp437) override { plainText_ += cp437; }
  // Every byte a glyph: kept with the plain text, and apart, so that a test can tell them.
  void Glyphs(std::string_view cp437) override {
    plainText_ += cp437;
    glyphText_ += cp437;
  }
  void Bell() override { ++bells_; }
  bool HasRowBelowScreen() const override { return rowBelow_; }
  void SetLineBelowScreen(const std::optional<platform::LineBelowScreen>& line) override {
    lineBelow_ = line;
  }

  // The terminal has a row below the screen (a test's choice).
  void GiveRowBelow() { rowBelow_ = true; }
  const std::optional<platform::LineBelowScreen>& LineBelow() const { return lineBelow_; }
  // The characters of the line below the screen, as code page 437 bytes; empty without one.
  std::string LineBelowText() const {
    std::string text;
    if (lineBelow_) {
      for (const platform::Cell& cell : *lineBelow_) text += static_cast<char>(cell.character);
    }
    return text;
  }

  const std::string& PlainTextSeen() const { return plainText_; }
  // The part of it that came as glyphs only.
  const std::string& GlyphTextSeen() const { return glyphText_; }
  int Bells() const { return bells_; }
  int Shows() const { return shows_; }

 private:
  bool rowBelow_ = false;
  std::optional<platform::LineBelowScreen> lineBelow_;
  std::string plainText_;
  std::string glyphText_;
  int bells_ = 0;
  int shows_ = 0;
};

}  // namespace testkit
