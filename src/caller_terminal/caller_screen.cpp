/*
 * Turns the parser's actions into changes of an 80 x 25 cell buffer, a cursor and a pen. Each feed
 * lends the screen a listener, and the parser calls back into Glyph, Control, Escape and Sequence
 * while it is there. Colour codes only change the parts of the pen, and glyphs and erasing then
 * use the attribute made from them. The listener hears of a clear, a line feed byte or a scroll
 * before the cells change, so it still sees the page as it stood. Rows and columns count from 1,
 * cell indexes from 0.
 */
#include "caller_terminal/caller_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/pc_colors.h"

namespace caller {
namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

constexpr int kTabWidth = 8;
constexpr int kAutowrapMode = 7;
constexpr int kIceColorsMode = 33;
constexpr int kScreenCells = kScreenColumns * kScreenRows;

// Column 1 of row 25 is cell 1920; the last cell, column 80 of that row, is 1999.
int Index(int column, int row) {
  return (row - 1) * kScreenColumns + (column - 1);
}

// The cells [from, to) set to one value. A clear fills the whole screen on every page, and a
// loop of two-byte cells is not made a vector loop: the first cells are copied onto the next
// ones, doubling each time.
void Fill(platform::Cell* from, platform::Cell* to, platform::Cell value) {
  if (from >= to) return;
  *from = value;
  // For 2000 cells the filled part grows 1, 2, 4 and so on to 1024, then the last copy takes the
  // 976 left. A copy is never longer than what is filled, so source and target don't overlap, as
  // memcpy requires.
  for (platform::Cell* filled = from + 1; filled < to;) {
    const auto count = std::min(filled - from, to - filled);
    std::memcpy(filled, from, static_cast<std::size_t>(count) * sizeof(platform::Cell));
    filled += count;
  }
}

}  // namespace

CallerScreen::CallerScreen() {
  screen_.cells.fill(platform::Cell{' ', pen_});
}

void CallerScreen::Feed(std::uint8_t byte, PageEvents& events) {
  Listen(events);
  parser_.Feed(byte, *this);
  // The listener is the caller's, and a NoPageEnds below lives for one call only, so the pointer
  // must not outlast the feed.
  events_ = nullptr;
}

std::size_t CallerScreen::Feed(std::string_view bytes, PageEvents& events) {
  Listen(events);
  const std::size_t used = parser_.Feed(bytes, *this);
  events_ = nullptr;
  return used;
}

void CallerScreen::Feed(std::string_view bytes) {
  NoPageEnds noPageEnds;
  Feed(bytes, noPageEnds);
}

// Drawing a held 01 in the last column can wrap and scroll, so even the end of the input needs a
// listener in place.
void CallerScreen::Finish(PageEvents& events) {
  Listen(events);
  parser_.Finish(*this);
  events_ = nullptr;
}

void CallerScreen::Finish() {
  NoPageEnds noPageEnds;
  Finish(noPageEnds);
}

bool CallerScreen::Drawn(int firstRow, int lastRow) const {
  if (firstRow > lastRow) return false;
  // One bit for each row asked about: rows 2 to 4 give 7 shifted left by 1, binary 1110. Rows must
  // lie within 1 to 25.
  const std::uint32_t rows = ((std::uint32_t{1} << (lastRow - firstRow + 1)) - 1) << (firstRow - 1);
  return (drawnRows_ & rows) != 0;
}

void CallerScreen::Glyph(std::uint8_t glyph) {
  screen_.At(screen_.cursorColumn, screen_.cursorRow) = {glyph, pen_};
  // Marked before the wrap, because a scroll shifts the marks along with the rows.
  MarkDrawn(screen_.cursorRow, screen_.cursorRow);
  if (screen_.cursorColumn < kScreenColumns) {
    ++screen_.cursorColumn;
  } else if (autowrap_) {
    // The wrap comes at once with the glyph in column 80, not with the next one, so 80 glyphs and
    // then CR LF move down two rows. It goes straight to LineFeed: the listener is not asked about
    // ending a page and hears only of a scroll.
    screen_.cursorColumn = 1;
    LineFeed();
  }
}

DrawnRun CallerScreen::GlyphsUpToTheLastColumn(std::string_view run) {
  std::size_t drawn = 0;
  // With the cursor in column 78, a run of 5 draws two cells in one step, the third through Glyph
  // in column 80, and the last two on the next row. With autowrap off the cursor stays in column
  // 80 and each further glyph overwrites that cell.
  while (drawn < run.size()) {
    // The glyphs before the last column go in one step.
    const std::size_t fits =
        std::min<std::size_t>(kScreenColumns - screen_.cursorColumn, run.size() - drawn);
    if (fits > 0) {
      DrawBeforeLastColumn(run.substr(drawn, fits));
      drawn += fits;
      continue;
    }
    // The last column may wrap, scroll and so end a page.
    Glyph(static_cast<std::uint8_t>(run[drawn++]));
    if (Stopped()) return {drawn, true};
  }
  return {drawn, false};
}

void CallerScreen::Control(std::uint8_t control) {
  switch (control) {
    case '\r':
      screen_.cursorColumn = 1;
      return;
    case '\n':
      // A page ended here starts the next one without a Clearing event. Otherwise the line feed
      // keeps the column, as only CR goes back to column 1.
      if (Events().LineFeedEndsPage(*this)) {
        StartPage();
        return;
      }
      LineFeed();
      return;
    case '\f':
      ClearScreen();
      return;
    case '\b':
      screen_.cursorColumn = std::max(screen_.cursorColumn - 1, 1);
      return;
    case '\t':
      // Stops are at columns 9, 17 and so on: column 1 goes to 9, and columns 73 to 80 end at 80.
      // No cell is written.
      screen_.cursorColumn = std::min(
          (screen_.cursorColumn - 1) / kTabWidth * kTabWidth + kTabWidth + 1, kScreenColumns);
      return;
    default:
      return;
  }
}

void CallerScreen::Escape(std::uint8_t final) {
  if (final == '7') {
    savedColumn_ = screen_.cursorColumn;
    savedRow_ = screen_.cursorRow;
  } else if (final == '8') {
    MoveTo(savedColumn_, savedRow_);
  }
}

void CallerScreen::Sequence(const ControlSequence& sequence) {
  if (sequence.privateMarker) {
    PrivateMode(sequence);
    return;
  }
  // Read only by the sequences that take them: most sequences are colours.
  const auto count = [&sequence] { return sequence.Parameter(0, 1); };
  // Unlike a count, a 0 keeps its meaning here: it erases from the cursor on.
  const auto mode = [&sequence] {
    return sequence.parameterCount == 0 ? 0 : sequence.parameters[0];
  };
  switch (sequence.final) {
    case 'A':
      MoveTo(screen_.cursorColumn, screen_.cursorRow - count());
      break;
    case 'B':
      MoveTo(screen_.cursorColumn, screen_.cursorRow + count());
      break;
    case 'C':
      MoveTo(screen_.cursorColumn + count(), screen_.cursorRow);
      break;
    case 'D':
      MoveTo(screen_.cursorColumn - count(), screen_.cursorRow);
      break;
    case 'H':
    case 'f':
      // The row comes first in the sequence: ESC[5;10H goes to column 10 of row 5.
      MoveTo(sequence.Parameter(1, 1), sequence.Parameter(0, 1));
      break;
    case 'J':
      EraseInDisplay(mode());
      break;
    case 'K':
      EraseInLine(mode());
      break;
    case 'm':
      SelectGraphicRendition(sequence);
      break;
    case 's':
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

void CallerScreen::PrivateMode(const ControlSequence& sequence) {
  if ((sequence.final != 'h' && sequence.final != 'l') || sequence.parameterCount != 1) return;
  const bool on = sequence.final == 'h';
  if (sequence.parameters[0] == kAutowrapMode) autowrap_ = on;
  if (sequence.parameters[0] == kIceColorsMode) screen_.brightBackgrounds = on;
}

void CallerScreen::SelectGraphicRendition(const ControlSequence& sequence) {
  // ESC[m has no parameters, but its first slot holds 0, so one pass reads it as a reset.
  const std::size_t count = std::max<std::size_t>(sequence.parameterCount, 1);
  for (std::size_t i = 0; i < count; ++i) {
    const int code = sequence.parameters[i];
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
        case 38:
        case 48:
        case 58:
          // An extended colour (5;n or 2;r;g;b) that this terminal has no pen for: its numbers
          // are not codes of their own.
          if (i + 1 < count && sequence.parameters[i + 1] == 5) i += 2;
          if (i + 1 < count && sequence.parameters[i + 1] == 2) i += 4;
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
  UpdatePen();
}

// Bold brightens whichever colour ends up in front: ESC[1;7;31m writes bright black on red.
void CallerScreen::UpdatePen() {
  // ANSI and the PC number the colours differently; the mapping is its own inverse.
  const int foreground = platform::AnsiColor(reverse_ ? background_ : foreground_);
  const int background = platform::AnsiColor(reverse_ ? foreground_ : background_);
  const int bright = bold_ ? platform::kBrightBit : 0;
  const int blink = blink_ ? platform::kBlinkBit : 0;
  pen_ =
      static_cast<std::uint8_t>(platform::TextAttributeOf(foreground | bright, background) | blink);
}

void CallerScreen::MoveTo(int column, int row) {
  screen_.cursorColumn = std::clamp(column, 1, kScreenColumns);
  screen_.cursorRow = std::clamp(row, 1, kScreenRows);
}

void CallerScreen::Erase(int fromIndex, int toIndex) {
  Fill(screen_.cells.data() + fromIndex, screen_.cells.data() + toIndex, platform::Cell{' ', pen_});
  // The end is exclusive: cells 0 to 80 mark row 1 only, 0 to 81 mark rows 1 and 2.
  if (fromIndex < toIndex)
    MarkDrawn(fromIndex / kScreenColumns + 1, (toIndex - 1) / kScreenColumns + 1);
}

void CallerScreen::ClearScreen() {
  // A BBS terminal also homes the cursor.
  Events().Clearing(*this);
  StartPage();
}

void CallerScreen::StartPage() {
  Erase(0, kScreenCells);
  // Must follow Erase, which marks all 25 rows as drawn.
  drawnRows_ = 0;
  MoveTo(1, 1);
}

void CallerScreen::EraseInDisplay(int mode) {
  const int cursor = Index(screen_.cursorColumn, screen_.cursorRow);
  if (mode == 0) {
    Erase(cursor, kScreenCells);
  } else if (mode == 1) {
    Erase(0, cursor + 1);
  } else if (mode == 2) {
    // Only this mode tells the listener and homes the cursor; the other two leave the cursor where
    // it is.
    ClearScreen();
  }
}

void CallerScreen::EraseInLine(int mode) {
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

void CallerScreen::LineFeed() {
  if (screen_.cursorRow < kScreenRows) {
    ++screen_.cursorRow;
    return;
  }
  Events().Scrolling(*this);
  std::copy(screen_.cells.begin() + kScreenColumns, screen_.cells.end(), screen_.cells.begin());
  // As on the terminal, the row that comes in is cleared in the colour of this moment; nothing
  // is drawn on it yet.
  std::fill(screen_.cells.begin() + Index(1, kScreenRows), screen_.cells.end(),
            platform::Cell{' ', pen_});
  // Row 2's mark becomes row 1's, and the new last row starts unmarked.
  drawnRows_ >>= 1;
}

}  // namespace caller
