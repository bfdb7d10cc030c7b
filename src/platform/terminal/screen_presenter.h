#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/screen_buffer.h"

// Drawing the emulated screen on an ANSI terminal: the encodings as small pure functions, and
// the presenter that keeps what the terminal shows and sends only what changed.
namespace platform {

// The SGR sequence that changes the terminal's pen from one attribute to another; empty when
// nothing changes. From an unknown pen it resets first (SGR 0) and sets everything. With bright
// backgrounds (the screen's iCE colours) the blink bit gives backgrounds 8-15 (SGR 100-107).
std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to,
                      bool brightBackgrounds = false);

struct CursorPosition {
  int column = 1;  // 1-based
  int row = 1;
  bool operator==(const CursorPosition&) const = default;
};

// The shortest sequence that moves the cursor, from an unknown place too; empty when it is
// already there.
std::string CursorMove(std::optional<CursorPosition> from, CursorPosition to);

// Shows or hides the cursor and sets its style: underline (normal) or block (insert).
std::string CursorShapeSequence(CursorShape shape);

class ScreenPresenter {
 public:
  // A new terminal size clears the terminal and repaints everything with the next frame.
  void Resize(int columns, int rows);

  // The bytes that bring the terminal up to date with the screen: the changed cells (only what
  // fits the terminal), the colour changes between them, then the cursor. The first frame (and
  // the first after a resize) switches autowrap off and clears the terminal first. Empty when
  // nothing changed.
  std::string Frame(const ScreenBuffer& screen);

  // From the next frame, shows the line on the terminal's row 26 when it has one; nothing
  // blanks that row again.
  void SetLineBelow(const std::optional<LineBelowScreen>& line) { lineBelow_ = line; }

  // The bytes that give the terminal back its defaults (colours, autowrap, cursor style,
  // visible cursor) and leave the cursor where the shell's prompt should start: at the last
  // shown cursor place when that is the start of a row, else at the start of the next row.
  std::string ResetSequence() const;
  // The same, leaving the cursor at the start of the row below the row.
  std::string ResetSequenceBelow(int row) const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  void DrawCell(std::string& out, int column, int row, const Cell& cell);

  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  bool started_ = false;
  // What the terminal shows, as far as it is known; nothing = unknown.
  std::vector<std::optional<Cell>> shown_ =
      std::vector<std::optional<Cell>>(kScreenColumns * kScreenRows);
  std::optional<LineBelowScreen> lineBelow_;
  std::array<std::optional<Cell>, kScreenColumns> shownBelow_{};
  std::optional<std::uint8_t> pen_;
  bool brightBackgrounds_ = false;  // what the blink bit means in the cells shown
  std::optional<CursorPosition> cursor_;
  std::optional<CursorShape> shape_;
  int lastCursorRow_ = 1;
  int lastCursorColumn_ = 1;

  // The defaults, then the cursor to the start of the row, or of the row after it (scrolling at
  // the terminal's last row).
  std::string EndSequence(int row, bool nextRow) const;
};

}  // namespace platform
