#pragma once

#include <optional>
#include <string_view>

#include "platform/pc/devices.h"
#include "platform/pc/screen_buffer.h"

namespace platform {

// Where the emulated screen is shown: its cells on a terminal, or the console's text as plain
// text when there is none. A run that starts on a terminal may leave it for plain text (never
// the other way); the choice is made here alone, for every kind of display and text output.
class Display {
 public:
  // terminal: the cells are shown from the start; otherwise the run is plain text throughout.
  Display(CellDisplay& cells, TextOutput& text, bool terminal)
      : cells_(cells), text_(text), terminal_(terminal) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // True when the screen is drawn on a terminal; false for plain-text output.
  bool IsTerminal() const { return terminal_; }
  // The size of the terminal the screen is drawn on, as it was last read; nothing for plain text.
  std::optional<TerminalSize> Size() const;
  // Brings the shown screen up to date with the emulated one (terminal only).
  void Show(const ScreenBuffer& screen);
  // For a long run without waits: shows the screen now and then (terminal only).
  void ShowWhileBusy(const ScreenBuffer& screen);
  // Plain-text mode: the console's written bytes (code page 437) as a stream of text.
  void PlainText(std::string_view cp437);
  // Plain-text mode: text from a file or a field, every byte its glyph (BEL, BS, CR and LF too).
  void PlainGlyphs(std::string_view cp437);
  // Rings the bell.
  void Bell() { cells_.Bell(); }

  // True when the terminal has a row below the screen, where SetLineBelowScreen shows a line
  // (with the next Show; nothing blanks the row again). Never without a terminal.
  bool HasRowBelowScreen() const { return terminal_ && cells_.HasRowBelowScreen(); }
  void SetLineBelowScreen(const std::optional<LineBelowScreen>& line) {
    cells_.SetLineBelowScreen(line);
  }
  // For a command that writes lines of text, not a screen: from now on a terminal is neither
  // cleared nor drawn on, and the console's text goes to it as plain text, as without one.
  void SwitchToPlainText() { terminal_ = false; }
  // For a command that reads no keys: started in the background of its terminal, it writes its
  // console as plain text, as without one, and never draws on the terminal.
  void SwitchToPlainTextInBackground();
  // True when nothing reads the output any more (the reading end of a pipe is closed): a
  // command that may write nothing for a long while looks here to end as a write would end it.
  bool ReaderGone() const { return text_.ReaderGone(); }

 private:
  CellDisplay& cells_;
  TextOutput& text_;
  bool terminal_;
};

}  // namespace platform
