/*
 * Turns a byte stream into a grid of coloured cells, as an ANSI terminal would show it. Each byte
 * goes to the handler for the current state: plain bytes draw or move the cursor, ESC leads to the
 * escape state, and ESC [ collects parameters until a final byte runs the sequence. Colour
 * sequences only change stored settings, which are turned into a PC attribute whenever a cell is
 * written or erased. A full clear first puts the drawn picture aside, so a caller who wants every
 * page must take it before the next such clear.
 */
#include "app/caller_terminal.h"

#include <algorithm>

#include "platform/pc_colors.h"
#include "platform/screen_presenter.h"

namespace app {
namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kEndOfScreen = 26;
constexpr int kTabWidth = 8;
// Capping after each digit keeps the next step at 99999 or less, so a long run of digits cannot
// overflow an int.
constexpr int kLargestParameter = 9999;
constexpr int kAutowrapMode = 7;

// Turns a 1-based position into a 0-based cell number: column 1, row 1 gives 0, and column 80, row
// 25 gives 1999.
int Index(int column, int row) {
  return (row - 1) * kScreenColumns + (column - 1);
}

}  // namespace

CallerTerminal::CallerTerminal() {
  // Filled directly and not through Erase, which would set drawn_ and make the first clear hand
  // over a blank page.
  screen_.cells.fill(platform::Cell{' ', Attribute()});
}

void CallerTerminal::Feed(std::string_view bytes) {
  for (const char byte : bytes) Feed(static_cast<std::uint8_t>(byte));
}

void CallerTerminal::Feed(std::uint8_t byte) {
  if (ended_) return;
  // Tested before the state, so byte 26 ends the screen even in the middle of a sequence.
  if (byte == kEndOfScreen) {
    ended_ = true;
    return;
  }
  switch (state_) {
    case State::kGround:
      FeedGround(byte);
      break;
    case State::kEscape:
      FeedEscape(byte);
      break;
    case State::kCsi:
      FeedCsi(byte);
      break;
  }
}

std::optional<platform::ScreenBuffer> CallerTerminal::TakePageBeforeClear() {
  std::optional<platform::ScreenBuffer> page;
  // The swap leaves the member empty, so a second call gives nothing until another clear stores a
  // page.
  page.swap(pageBeforeClear_);
  return page;
}

void CallerTerminal::FeedGround(std::uint8_t byte) {
  switch (byte) {
    case kEscape:
      state_ = State::kEscape;
      return;
    case '\r':
      screen_.cursorColumn = 1;
      return;
    case '\n':
      LineFeed();
      return;
    case '\b':
      screen_.cursorColumn = std::max(screen_.cursorColumn - 1, 1);
      return;
    case '\t':
      // Tab stops are columns 1, 9, 17 and so on: column 8 goes to 9, column 9 to 17, and column
      // 73 would reach 81 but is held at 80.
      screen_.cursorColumn = std::min(
          (screen_.cursorColumn - 1) / kTabWidth * kTabWidth + kTabWidth + 1, kScreenColumns);
      return;
    default:
      // Every other control byte is taken as a control that does nothing here.
      if (byte >= 0x20) Put(byte);
  }
}

void CallerTerminal::FeedEscape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::kCsi;
    // Zeroed because CSI m reads the first parameter even when none was sent.
    parameters_.fill(0);
    parameterCount_ = 0;
    privateMarker_ = false;
    intermediate_ = false;
    return;
  }
  if (byte == kEscape) return;
  // Intermediate bytes belong to the sequence; it ends at its final byte.
  if (byte >= 0x20 && byte <= 0x2F) return;
  state_ = State::kGround;
  if (byte == '7') {
    savedColumn_ = screen_.cursorColumn;
    savedRow_ = screen_.cursorRow;
  } else if (byte == '8') {
    MoveTo(savedColumn_, savedRow_);
  } else if (byte < 0x20) {
    FeedGround(byte);
  }
}

void CallerTerminal::FeedCsi(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    // The first digit opens the first parameter; "5;12" thus ends with a count of 2 and the values
    // 5 and 12.
    if (parameterCount_ == 0) parameterCount_ = 1;
    int& value = parameters_[parameterCount_ - 1];
    value = std::min(value * 10 + (byte - '0'), kLargestParameter);
  } else if (byte == ';') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    // Parameters past the last that is kept are read into it and never used apart.
    if (parameterCount_ < kMaxParameters) {
      ++parameterCount_;
    } else {
      parameters_[kMaxParameters - 1] = 0;
    }
  } else if (byte >= 0x3A && byte <= 0x3F) {
    privateMarker_ = true;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediate_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    if (!intermediate_) RunCsi(static_cast<char>(byte));
  } else {
    // A byte that no sequence holds: the sequence is dropped and the byte acts on its own.
    state_ = State::kGround;
    // The state is already back to ground here, so an ESC that breaks off a sequence can start a
    // new one.
    FeedGround(byte);
  }
}

int CallerTerminal::Parameter(std::size_t index, int fallback) const {
  if (index >= parameterCount_ || parameters_[index] == 0) return fallback;
  return parameters_[index];
}

void CallerTerminal::RunCsi(char final) {
  if (privateMarker_) {
    if ((final == 'h' || final == 'l') && parameterCount_ == 1 && parameters_[0] == kAutowrapMode) {
      autowrap_ = final == 'h';
    }
    return;
  }
  // A move by 0 counts as a move by 1; J, K and m read their parameter directly, since 0 has its
  // own meaning there.
  const int count = Parameter(0, 1);
  switch (final) {
    case 'A':
      MoveTo(screen_.cursorColumn, screen_.cursorRow - count);
      break;
    case 'B':
      MoveTo(screen_.cursorColumn, screen_.cursorRow + count);
      break;
    case 'C':
      MoveTo(screen_.cursorColumn + count, screen_.cursorRow);
      break;
    case 'D':
      MoveTo(screen_.cursorColumn - count, screen_.cursorRow);
      break;
    case 'H':
    case 'f':
      // The row comes first in the sequence: CSI 5;12H goes to column 12 of row 5.
      MoveTo(Parameter(1, 1), Parameter(0, 1));
      break;
    case 'J':
      EraseInDisplay(parameterCount_ == 0 ? 0 : parameters_[0]);
      break;
    case 'K':
      EraseInLine(parameterCount_ == 0 ? 0 : parameters_[0]);
      break;
    case 'm':
      SelectGraphicRendition();
      break;
    case 's':
      // Shares one saved position with ESC 7 and ESC 8; colours are not saved.
      savedColumn_ = screen_.cursorColumn;
      savedRow_ = screen_.cursorRow;
      break;
    case 'u':
      MoveTo(savedColumn_, savedRow_);
      break;
    default:
      break;
  }
}

void CallerTerminal::SelectGraphicRendition() {
  // A bare CSI m runs once with the value 0, which is a reset.
  const std::size_t count = std::max<std::size_t>(parameterCount_, 1);
  for (std::size_t i = 0; i < count; ++i) {
    const int code = parameters_[i];
    if (code >= 30 && code <= 37) {
      foreground_ = code - 30;
    } else if (code >= 40 && code <= 47) {
      background_ = code - 40;
    } else {
      switch (code) {
        case 0:
          foreground_ = 7;
          background_ = 0;
          bold_ = blink_ = reverse_ = false;
          break;
        case 1:
          bold_ = true;
          break;
        case 5:
        case 6:
          blink_ = true;
          break;
        case 7:
          reverse_ = true;
          break;
        case 22:
          bold_ = false;
          break;
        case 25:
          blink_ = false;
          break;
        case 27:
          reverse_ = false;
          break;
        case 39:
          foreground_ = 7;
          break;
        case 49:
          background_ = 0;
          break;
        default:
          break;
      }
    }
  }
}

std::uint8_t CallerTerminal::Attribute() const {
  // ANSI and the PC number the colours differently; the mapping is its own inverse.
  const int foreground = platform::AnsiColor(reverse_ ? background_ : foreground_);
  const int background = platform::AnsiColor(reverse_ ? foreground_ : background_);
  // Added after the reverse swap, so bold brightens whichever colour ends up in front.
  const int bright = bold_ ? platform::kBrightBit : 0;
  const int blink = blink_ ? platform::kBlinkBit : 0;
  return static_cast<std::uint8_t>(platform::TextAttributeOf(foreground | bright, background) |
                                   blink);
}

// Clamping here keeps every cell index inside the grid.
void CallerTerminal::MoveTo(int column, int row) {
  screen_.cursorColumn = std::clamp(column, 1, kScreenColumns);
  screen_.cursorRow = std::clamp(row, 1, kScreenRows);
}

void CallerTerminal::Erase(int fromIndex, int toIndex) {
  std::fill(screen_.cells.begin() + fromIndex, screen_.cells.begin() + toIndex,
            platform::Cell{' ', Attribute()});
  drawn_ = true;
}

void CallerTerminal::EraseInDisplay(int mode) {
  const int cursor = Index(screen_.cursorColumn, screen_.cursorRow);
  const int end = kScreenColumns * kScreenRows;
  if (mode == 0) {
    Erase(cursor, end);
  } else if (mode == 1) {
    Erase(0, cursor + 1);
  } else if (mode == 2) {
    // A BBS terminal also homes the cursor; the picture so far was one page.
    if (drawn_) pageBeforeClear_ = screen_;
    ++clears_;
    Erase(0, end);
    drawn_ = false;
    MoveTo(1, 1);
  }
}

void CallerTerminal::EraseInLine(int mode) {
  const int rowStart = Index(1, screen_.cursorRow);
  const int cursor = Index(screen_.cursorColumn, screen_.cursorRow);
  if (mode == 0) {
    Erase(cursor, rowStart + kScreenColumns);
  } else if (mode == 1) {
    Erase(rowStart, cursor + 1);
  } else if (mode == 2) {
    Erase(rowStart, rowStart + kScreenColumns);
  }
}

void CallerTerminal::Put(std::uint8_t glyph) {
  screen_.At(screen_.cursorColumn, screen_.cursorRow) = {glyph, Attribute()};
  drawn_ = true;
  // Column 80 wraps at once, not at the next glyph, so a glyph at column 80 of row 25 scrolls the
  // screen. With autowrap off the cursor stays there and later glyphs overwrite that cell.
  if (screen_.cursorColumn < kScreenColumns) {
    ++screen_.cursorColumn;
  } else if (autowrap_) {
    screen_.cursorColumn = 1;
    LineFeed();
  }
}

void CallerTerminal::LineFeed() {
  if (screen_.cursorRow < kScreenRows) {
    ++screen_.cursorRow;
    return;
  }
  // Rows 2 to 25 move up one; copying forward is sound because the destination starts before the
  // source.
  std::copy(screen_.cells.begin() + kScreenColumns, screen_.cells.end(), screen_.cells.begin());
  Erase(Index(1, kScreenRows), kScreenColumns * kScreenRows);
}

}  // namespace app
