#pragma once

#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>

namespace testkit {

// A terminal emulator (libvterm) fed bytes, read back cell by cell as a user sees it: the one
// reader of terminal screens in the tests. Positions are 1-based, column first, as on the
// emulated screen. Colours are read back as PC colour numbers 0-15 (the terminal's default
// foreground reads as 7, its default background as 0; bold with a colour 0-7 reads as the bright
// form, 8-15; a colour outside the sixteen reads as -1).
class VtermScreen {
 public:
  explicit VtermScreen(int columns = 80, int rows = 25);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Interprets the bytes (UTF-8 text and controls).
  void Feed(std::string_view bytes);
  // Where the terminal's answers go (to a device status report, for one); nowhere until set.
  void AnswerTo(std::function<void(std::string_view)> answers);
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // A cell's character as UTF-8 (a blank for an empty cell).
  std::string CellText(int column, int row) const;
  int Foreground(int column, int row) const;
  int Background(int column, int row) const;
  bool Bold(int column, int row) const;
  bool Blinks(int column, int row) const;
  // A row as UTF-8, every column; RowText(row, from, length) a part of it.
  std::string RowText(int row) const;
  std::string RowText(int row, int column, int length) const;
  // The whole screen, rows joined by "\n" (for failure messages).
  std::string ScreenText() const;
  int CursorColumn() const;
  int CursorRow() const;
  bool CursorVisible() const { return cursor_.visible; }
  // libvterm's shape: 1 block, 2 underline, 3 bar.
  int CursorShape() const { return cursor_.shape; }

 private:
  struct Cursor {
    bool visible = true;
    int shape = 1;
  };
  // libvterm's report of a terminal property: keeps the cursor's.
  static int KeepCursor(VTermProp property, VTermValue* value, void* user);

  int columns_;
  int rows_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  Cursor cursor_;
  std::function<void(std::string_view)> answers_;
};

// The UTF-8 text that code page 437 bytes show as on the terminal.
std::string Cp437ToUtf8(std::string_view cp437);

// A screen file's code page 437 bytes as a terminal receives them: every glyph byte in UTF-8,
// while ESC, CR and LF stay controls and the bytes 01 and 05 (marks for the board software that
// shows the screen, not characters) stay controls that draw nothing.
std::string ScreenBytesForTerminal(std::string_view cp437);

// The same bytes with the console's save and restore of the cursor position (CSI s, CSI u),
// which this emulator does not know, in their DEC forms (ESC 7, ESC 8). These also save the
// colours, which the screens never rely on: every restore there is followed by a colour or
// comes right after the save.
std::string SaveRestoreAsDec(std::string_view bytes);

}  // namespace testkit
