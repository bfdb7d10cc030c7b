#pragma once

#include <memory>
#include <string>
#include <string_view>

// A terminal emulator of 80 x 25 cells fed bytes in-process, to see the picture that a stream of
// text and escape sequences draws.
class VtermPicture {
 public:
  VtermPicture();
  ~VtermPicture();
  VtermPicture(const VtermPicture&) = delete;
  VtermPicture& operator=(const VtermPicture&) = delete;

  // Feeds the bytes as they are (UTF-8 text and controls).
  void Feed(std::string_view bytes);

  // The characters of a row (1-based), as code points; an empty cell reads as a blank.
  std::u32string Row(int row) const;

  struct CellColor {
    bool bold = false;
    int foreground = -1;  // palette index, -1 for the default colour
  };
  CellColor ColorAt(int column, int row) const;

 private:
  struct Terminal;
  std::unique_ptr<Terminal> terminal_;
};

// A screen file's code page 437 bytes as a terminal receives them: every glyph byte in UTF-8,
// while ESC, CR and LF stay controls and the bytes 01 and 05 (marks for the board software that
// shows the screen, not characters) stay controls that draw nothing.
std::string ScreenBytesForTerminal(std::string_view cp437);

// The same bytes with the console's save and restore of the cursor position (CSI s, CSI u),
// which this emulator does not know, in their DEC forms (ESC 7, ESC 8). These also save the
// colours, which the screens never rely on: every restore there is followed by a colour or
// comes right after the save.
std::string SaveRestoreAsDec(std::string_view bytes);
