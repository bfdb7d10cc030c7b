#pragma once

#include <cstdint>
#include <string_view>

#include "caller_terminal/ansi_parser.h"
#include "platform/pc/screen_buffer.h"

// The screen of a caller's terminal: 80 x 25 cells of code page 437, driven by the ANSI sequences
// that BBS screens use. Fed a piece at a time, so that a screen file can be read in any pieces;
// it is a plain value, so a copy of it is a place to go on from. The bytes are read by the
// AnsiParser (glyphs for control bytes, strings skipped, the board's display codes dropped).
//
// It acts on cursor moves and positions (CSI A B C D H f), clearing (CSI J, FF) and erasing in
// the line (CSI K), colours (CSI m: reset, bold, blink, reverse, 30-37, 40-47 and their resets;
// 38 and 48 skip the colour that follows them), saving and restoring the cursor (CSI s, CSI u,
// ESC 7, ESC 8), autowrap (CSI ?7 h/l) and iCE colours (CSI ?33 h/l: blink shows as a bright
// background); on CR, LF, BS and TAB. Writing wraps at column 80 and scrolls at row 25.
//
// The screen knows nothing of pages. It tells a listener (PageEvents) what may end one: a
// clear-screen, a line feed, a row leaving the top as the screen scrolls. Where the listener ends
// a page at a line feed, the screen starts the next one cleared with the cursor home, everything
// else (colours, modes, the saved cursor) as the last page left it. It keeps which rows were
// drawn on, so that a listener can tell an empty page from a drawn one.
namespace caller {

class CallerScreen;

// What may end a page, as the screen meets it; a page detector listens and decides.
class PageEvents {
 public:
  // A clear-screen (ESC[2J or FF) is about to clear the screen as it stands.
  virtual void Clearing(const CallerScreen& screen) = 0;
  // A line feed byte came; true ends the page there, in place of the line feed.
  virtual bool LineFeedEndsPage(const CallerScreen& screen) = 0;
  // A line feed or a wrap on the last row scrolls the screen: its top row is about to leave.
  virtual void Scrolling(const CallerScreen& screen) = 0;
  // The screen takes no more bytes after the one that made this true (a page ended there).
  virtual bool StopFeeding() const { return false; }

 protected:
  ~PageEvents() = default;
};

// A listener that ends no page: the screen scrolls as a terminal does.
class NoPageEnds final : public PageEvents {
 public:
  void Clearing(const CallerScreen&) override {}
  bool LineFeedEndsPage(const CallerScreen&) override { return false; }
  void Scrolling(const CallerScreen&) override {}
};

class CallerScreen final {
 public:
  CallerScreen();

  void Feed(std::uint8_t byte, PageEvents& events);
  // The bytes in order, as one Feed each, until they run out or the listener's StopFeeding()
  // becomes true after one; gives how many were read.
  std::size_t Feed(std::string_view bytes, PageEvents& events);
  void Feed(std::string_view bytes);  // ends no page
  // The input ended (a display code held back to see what follows is drawn).
  void Finish(PageEvents& events);
  void Finish();

  // The cells and the cursor (1-based) as they are now.
  const platform::ScreenBuffer& Screen() const { return screen_; }
  // Byte 26 came: everything after it is ignored.
  bool Ended() const { return parser_.Ended(); }
  // Something was drawn (or erased) on the rows from first to last (1-based) since the start or
  // the last page start; a row that scrolls in is not drawn on.
  bool Drawn(int firstRow = 1, int lastRow = platform::kScreenRows) const;
  // A page starts where the screen stands: nothing on it counts as drawn.
  void StartPageInPlace() { drawnRows_ = 0; }
  void SetIceColors(bool on) { screen_.brightBackgrounds = on; }

 private:
  friend class AnsiParser;  // its actions are the screen's own

  // The parser's actions (AnsiActions).
  void Glyph(std::uint8_t glyph);
  DrawnRun Glyphs(std::string_view run) {
    // Most runs are short and end before the last column: they neither wrap nor scroll.
    if (run.size() > static_cast<std::size_t>(platform::kScreenColumns - screen_.cursorColumn)) {
      return GlyphsUpToTheLastColumn(run);
    }
    DrawBeforeLastColumn(run);
    return {run.size(), false};
  }
  void Control(std::uint8_t control);
  void Escape(std::uint8_t final);
  void Sequence(const ControlSequence& sequence);
  // Only an event can end a page, so the listener is asked after the first action of a feed and
  // then only after the actions that met an event, until it says to go on.
  bool Stopped() {
    if (!askListener_) return false;
    askListener_ = events_->StopFeeding();
    return askListener_;
  }
  // Starts feeding bytes to the screen on behalf of a listener.
  void Listen(PageEvents& events) {
    events_ = &events;
    askListener_ = true;
  }
  // The listener, to tell it of an event; it is asked again after it whether to stop.
  PageEvents& Events() {
    askListener_ = true;
    return *events_;
  }

  void PrivateMode(const ControlSequence& sequence);
  void SelectGraphicRendition(const ControlSequence& sequence);
  void UpdatePen();
  void ClearScreen();
  void EraseInDisplay(int mode);
  void EraseInLine(int mode);
  void LineFeed();
  void StartPage();                        // a cleared screen, the cursor home
  void Erase(int fromIndex, int toIndex);  // cells [from, to) in the current background
  void MarkDrawn(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) drawnRows_ |= std::uint32_t{1} << (row - 1);
  }
  // Glyphs that all go before the last column of the cursor's row: no wrap, no scroll.
  void DrawBeforeLastColumn(std::string_view glyphs) {
    platform::Cell* cell = &screen_.At(screen_.cursorColumn, screen_.cursorRow);
    for (const char glyph : glyphs) *cell++ = {static_cast<std::uint8_t>(glyph), pen_};
    screen_.cursorColumn += static_cast<int>(glyphs.size());
    MarkDrawn(screen_.cursorRow, screen_.cursorRow);
  }
  // A run that reaches the last column, where it may wrap and scroll.
  DrawnRun GlyphsUpToTheLastColumn(std::string_view run);
  void MoveTo(int column, int row);

  AnsiParser parser_;
  PageEvents* events_ = nullptr;  // only while a byte is fed
  bool askListener_ = false;      // a feed began, or an event came, since it said to go on
  platform::ScreenBuffer screen_;
  int foreground_ = 7;  // ANSI colour numbers 0-7
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  std::uint8_t pen_ = 0x07;  // the attribute that the colours above give
  bool autowrap_ = true;
  int savedColumn_ = 1;
  int savedRow_ = 1;
  std::uint32_t drawnRows_ = 0;  // bit n: row n + 1 was drawn on
};

}  // namespace caller
