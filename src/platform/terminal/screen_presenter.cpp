#include "platform/terminal/screen_presenter.h"

#include <algorithm>
#include <array>

#include "platform/pc/pc_colors.h"
#include "util/cp437.h"

namespace platform {
namespace {

constexpr std::string_view kCsi = "\x1b[";
// Autowrap off, so that the last cell never scrolls; default pen; cursor home; clear.
constexpr std::string_view kStartSequence = "\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
// Default pen, autowrap on, default cursor style, visible cursor.
constexpr std::string_view kDefaultModes = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";

int Foreground(std::uint8_t attribute) {
  return attribute & kForegroundBits;
}
int Background(std::uint8_t attribute) {
  return (attribute & kBackgroundBits) >> kBackgroundShift;
}
bool Blinks(std::uint8_t attribute) {
  return (attribute & kBlinkBit) != 0;
}

int ForegroundParameter(std::uint8_t attribute) {
  const int color = Foreground(attribute);
  return (color < 8 ? 30 : 90) + AnsiColor(color);
}
// With bright backgrounds (iCE colours) the blink bit picks backgrounds 8-15: SGR 100-107.
int BackgroundParameter(std::uint8_t attribute, bool brightBackgrounds) {
  return (brightBackgrounds && Blinks(attribute) ? 100 : 40) + AnsiColor(Background(attribute));
}

// A cursor movement by n in a direction: "CSI A" for one, "CSI n A" for more.
std::string Relative(int count, char direction) {
  std::string sequence(kCsi);
  if (count != 1) sequence += std::to_string(count);
  sequence += direction;
  return sequence;
}

std::string Absolute(CursorPosition to) {
  std::string sequence(kCsi);
  if (to.row != 1 || to.column != 1) sequence += std::to_string(to.row);
  if (to.column != 1) sequence += ';' + std::to_string(to.column);
  return sequence + 'H';
}

// Moves within the row, from a known column.
std::string Horizontal(int fromColumn, int toColumn) {
  if (toColumn == fromColumn) return {};
  std::string best = toColumn > fromColumn ? Relative(toColumn - fromColumn, 'C')
                                           : Relative(fromColumn - toColumn, 'D');
  std::string toStart = "\r";
  if (toColumn != 1) toStart += Relative(toColumn - 1, 'C');
  if (toStart.size() < best.size()) best = toStart;
  return best;
}

}  // namespace

std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to, bool brightBackgrounds) {
  std::vector<int> parameters;
  const bool blinks = Blinks(to) && !brightBackgrounds;
  if (!from) {
    parameters = {0, ForegroundParameter(to), BackgroundParameter(to, brightBackgrounds)};
    if (blinks) parameters.push_back(5);
  } else {
    const bool blinkChanged = Blinks(*from) != Blinks(to);
    if (Foreground(*from) != Foreground(to)) parameters.push_back(ForegroundParameter(to));
    if (Background(*from) != Background(to) || (brightBackgrounds && blinkChanged)) {
      parameters.push_back(BackgroundParameter(to, brightBackgrounds));
    }
    if (!brightBackgrounds && blinkChanged) parameters.push_back(blinks ? 5 : 25);
  }
  if (parameters.empty()) return {};
  std::string sequence(kCsi);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) sequence += ';';
    sequence += std::to_string(parameters[i]);
  }
  return sequence + 'm';
}

std::string CursorMove(std::optional<CursorPosition> from, CursorPosition to) {
  if (from == to) return {};
  std::string best = Absolute(to);
  if (!from) return best;
  std::string vertical;
  if (to.row < from->row) vertical = Relative(from->row - to.row, 'A');
  if (to.row > from->row) vertical = Relative(to.row - from->row, 'B');
  const std::string relative = vertical + Horizontal(from->column, to.column);
  if (relative.size() < best.size()) best = relative;
  return best;
}

std::string CursorShapeSequence(CursorShape shape) {
  switch (shape) {
    case CursorShape::kHidden:
      return "\x1b[?25l";
    case CursorShape::kUnderline:
      return "\x1b[?25h\x1b[4 q";
    case CursorShape::kBlock:
      return "\x1b[?25h\x1b[2 q";
  }
  return {};
}

void ScreenPresenter::Resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  started_ = false;
}

std::string ScreenPresenter::Frame(const ScreenBuffer& screen) {
  std::string out;
  if (!started_) {
    out = kStartSequence;
    std::fill(shown_.begin(), shown_.end(), std::nullopt);
    shownBelow_.fill(std::nullopt);
    pen_.reset();
    cursor_ = CursorPosition{1, 1};
    shape_.reset();
    started_ = true;
  }
  if (screen.brightBackgrounds != brightBackgrounds_) {
    // The blink bit means another colour now: every cell that has it is drawn again.
    brightBackgrounds_ = screen.brightBackgrounds;
    pen_.reset();
    for (std::optional<Cell>& shown : shown_) {
      if (shown && Blinks(shown->attribute)) shown.reset();
    }
  }
  const int visibleColumns = std::min(columns_, kScreenColumns);
  const int visibleRows = std::min(rows_, kScreenRows);
  for (int row = 1; row <= visibleRows; ++row) {
    for (int column = 1; column <= visibleColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      std::optional<Cell>& shown =
          shown_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      if (shown == cell) continue;
      DrawCell(out, column, row, cell);
      shown = cell;
    }
  }
  if (rows_ > kScreenRows) {
    for (int column = 1; column <= visibleColumns; ++column) {
      std::optional<Cell>& shown = shownBelow_[static_cast<std::size_t>(column - 1)];
      // A row that never showed a line is left as the clear left it.
      if (!lineBelow_ && !shown) continue;
      const Cell cell = lineBelow_ ? (*lineBelow_)[static_cast<std::size_t>(column - 1)] : Cell{};
      if (shown == cell) continue;
      DrawCell(out, column, kScreenRows + 1, cell);
      shown = cell;
    }
  }
  if (screen.cursorShape != CursorShape::kHidden) {
    out += CursorMove(cursor_, {std::min(screen.cursorColumn, visibleColumns),
                                std::min(screen.cursorRow, visibleRows)});
    cursor_ = CursorPosition{std::min(screen.cursorColumn, visibleColumns),
                             std::min(screen.cursorRow, visibleRows)};
  }
  if (shape_ != screen.cursorShape) {
    out += CursorShapeSequence(screen.cursorShape);
    shape_ = screen.cursorShape;
  }
  lastCursorRow_ = screen.cursorRow;
  lastCursorColumn_ = screen.cursorColumn;
  return out;
}

void ScreenPresenter::DrawCell(std::string& out, int column, int row, const Cell& cell) {
  out += CursorMove(cursor_, {column, row});
  out += SgrChange(pen_, cell.attribute, brightBackgrounds_);
  util::AppendGlyphUtf8(out, cell.character);
  pen_ = cell.attribute;
  // Autowrap is off: after the terminal's last column the cursor stays put, which some
  // terminals do differently, so its place counts as unknown there.
  cursor_ = column < columns_ ? std::optional(CursorPosition{column + 1, row}) : std::nullopt;
}

std::string ScreenPresenter::ResetSequence() const {
  return EndSequence(lastCursorRow_, lastCursorColumn_ != 1);
}

std::string ScreenPresenter::ResetSequenceBelow(int row) const {
  return EndSequence(row, true);
}

std::string ScreenPresenter::EndSequence(int row, bool nextRow) const {
  std::string out(kDefaultModes);
  if (!started_) return out;
  // A row beyond a small terminal was never shown: the prompt goes on a fresh line below.
  if (!nextRow && row <= rows_) return out + Absolute({1, row});
  // A line end from the row's start: the next line, scrolling when that row is the terminal's
  // last.
  out += Absolute({1, std::min(row, rows_)});
  out += "\r\n";
  return out;
}

}  // namespace platform
