#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "caller_terminal/ansi_parser.h"
#include "platform/pc/screen_buffer.h"

// A caller's terminal: 80 x 25 cells of code page 437, driven by the ANSI sequences that BBS
// screens use. Fed one byte at a time, so that a screen file can be read in any pieces; it is a
// plain value, so a copy of it is a place to go on from. The bytes are read by the AnsiParser
// (glyphs for control bytes, strings skipped, the board's display codes dropped).
//
// It acts on cursor moves and positions (CSI A B C D H f), clearing (CSI J, FF) and erasing in
// the line (CSI K), colours (CSI m: reset, bold, blink, reverse, 30-37, 40-47 and their resets;
// 38 and 48 skip the colour that follows them), saving and restoring the cursor (CSI s, CSI u,
// ESC 7, ESC 8), autowrap (CSI ?7 h/l) and iCE colours (CSI ?33 h/l: blink shows as a bright
// background); on CR, LF, BS and TAB. Writing wraps at column 80 and scrolls at row 25.
//
// Pages: a clear-screen (ESC[2J or FF) that comes after something was drawn ends a page. With
// PageRules, a line feed or wrap that would scroll the screen ends the page instead, and so
// does the n-th line feed of a page; the next page then starts on a cleared screen with the
// cursor home, everything else (colours, modes, the saved cursor) as the last page left it.
namespace app {

struct PageRules {
  bool turnInsteadOfScrolling = false;
  int linesPerPage = 0;  // the line feed that would start line n+1 ends the page; 0: none
};

class CallerTerminal : private AnsiActions {
 public:
  CallerTerminal();
  explicit CallerTerminal(PageRules rules);

  void Feed(std::uint8_t byte) { parser_.Feed(byte, *this); }
  void Feed(std::string_view bytes);
  // The input ended (a display code held back to see what follows is drawn).
  void Finish() { parser_.Finish(*this); }

  // The cells and the cursor (1-based) as they are now.
  const platform::ScreenBuffer& Screen() const { return screen_; }
  // Byte 26 came: everything after it is ignored.
  bool Ended() const { return parser_.Ended(); }
  // A page ended: the picture as it was then, once.
  std::optional<platform::ScreenBuffer> TakeEndedPage();
  bool HasEndedPage() const { return pageEnded_; }
  // Ends the page as the screen stands, leaving the screen as it is.
  void CutPage();
  // Something was drawn (or erased) since the start or the last page end.
  bool Drawn() const { return drawn_; }
  void SetIceColors(bool on) { screen_.brightBackgrounds = on; }

 private:
  void Glyph(std::uint8_t glyph) override;
  void Control(std::uint8_t control) override;
  void Escape(std::uint8_t final) override;
  void Sequence(const ControlSequence& sequence) override;

  void PrivateMode(const ControlSequence& sequence);
  void SelectGraphicRendition(const ControlSequence& sequence);
  void UpdatePen();
  void ClearScreen();
  void EraseInDisplay(int mode);
  void EraseInLine(int mode);
  void LineFeed();
  void TurnPage();
  void EndPage();
  void StartPage();                        // a cleared screen, the cursor home
  void Erase(int fromIndex, int toIndex);  // cells [from, to) in the current background
  void MoveTo(int column, int row);

  PageRules rules_;
  AnsiParser parser_;
  platform::ScreenBuffer screen_;
  platform::ScreenBuffer endedPage_;
  bool pageEnded_ = false;
  int foreground_ = 7;  // ANSI colour numbers 0-7
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  std::uint8_t pen_ = 0x07;  // the attribute that the colours above give
  bool autowrap_ = true;
  int savedColumn_ = 1;
  int savedRow_ = 1;
  bool drawn_ = false;
  int lineFeeds_ = 0;  // on this page
};

}  // namespace app
