#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/screen_buffer.h"

// A caller's terminal: 80 x 25 cells of code page 437, driven by the ANSI sequences that BBS
// screens use. Fed one byte at a time, so that a screen file can be read in any pieces.
//
// It acts on cursor moves and positions (CSI A B C D H f), clearing (CSI J) and erasing in the
// line (CSI K), colours (CSI m: reset, bold, blink, reverse, 30-37, 40-47 and their resets),
// saving and restoring the cursor (CSI s, CSI u, ESC 7, ESC 8) and autowrap (CSI ?7 h/l); on
// CR, LF, BS and TAB. Writing wraps at column 80 and scrolls at row 25. Byte 26 ends the screen:
// what follows (a SAUCE record) is never drawn. Other sequences are skipped whole, and the other
// control bytes draw nothing (a terminal takes them as controls; 01 and 05 in our own pages are
// marks for the board software).
namespace app {

class CallerTerminal {
 public:
  CallerTerminal();

  void Feed(std::uint8_t byte);
  void Feed(std::string_view bytes);

  // The cells and the cursor (1-based) as they are now.
  const platform::ScreenBuffer& Screen() const { return screen_; }
  // Byte 26 came: everything after it is ignored.
  bool Ended() const { return ended_; }
  // A clear-screen that came after something was drawn gives the picture just before it, once;
  // a page of a BBS screen ends there.
  std::optional<platform::ScreenBuffer> TakePageBeforeClear();
  int ClearsSeen() const { return clears_; }
  // Something was drawn (or erased) since the start or the last clear-screen.
  bool Drawn() const { return drawn_; }

 private:
  enum class State { kGround, kEscape, kCsi };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedCsi(std::uint8_t byte);
  void RunCsi(char final);
  void SelectGraphicRendition();
  void EraseInDisplay(int mode);
  void EraseInLine(int mode);
  void Put(std::uint8_t glyph);
  void LineFeed();
  void Erase(int fromIndex, int toIndex);  // cells [from, to) in the current background
  // The n-th parameter, or the default when it is missing or 0.
  int Parameter(std::size_t index, int fallback) const;
  std::uint8_t Attribute() const;
  void MoveTo(int column, int row);

  platform::ScreenBuffer screen_;
  State state_ = State::kGround;
  static constexpr std::size_t kMaxParameters = 16;
  std::array<int, kMaxParameters> parameters_{};  // of the sequence being read
  std::size_t parameterCount_ = 0;
  bool privateMarker_ = false;
  bool intermediate_ = false;
  int foreground_ = 7;  // ANSI colour numbers 0-7
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool autowrap_ = true;
  int savedColumn_ = 1;
  int savedRow_ = 1;
  bool ended_ = false;
  bool drawn_ = false;
  int clears_ = 0;
  std::optional<platform::ScreenBuffer> pageBeforeClear_;
};

}  // namespace app
