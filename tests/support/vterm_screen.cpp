/*
 * Feeds bytes to a libvterm terminal and reads its cells, colours and cursor back in 1-based
 * positions and PC colour numbers. libvterm holds the cells and the cursor position, while the
 * cursor's visibility and shape arrive through a callback that fills cursor_. The terminal's
 * replies go through a second callback to the function in answers_. Both callbacks hold the
 * address of a member, so the object has to stay where it was built.
 */
#include "vterm_screen.h"

#include <vterm.h>

#include <array>
#include <cstdint>

#include "util/cp437.h"

namespace testkit {

namespace {

// PC and ANSI number red and blue the other way round; the table is its own inverse.
constexpr std::array<int, 8> kPcOfAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// Encodes one code point in one to four bytes: the lead byte tells the length, and each later byte
// carries six bits. U+2588 takes the third branch and becomes E2 96 88.
void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

VTermScreenCell CellAt(VTermScreen* screen, int column, int row) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

// Turns an emulator colour into a PC number. Index 1 maps to 4, and bold lifts it to 12; index 9
// gives 9 % 8 = 1, so 4 plus 8 is 12 already, and bold leaves it alone.
int PcColor(VTerm* vterm, VTermColor color, bool bold) {
  int index = -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) {
    index = color.indexed.idx;
  } else if (VTERM_COLOR_IS_RGB(&color)) {
    // An RGB colour is matched against the first sixteen palette entries to recover its index.
    // Where two entries are equal, the lower index wins; without a match the index stays -1.
    for (int i = 0; i < 16; ++i) {
      VTermColor entry{};
      vterm_state_get_palette_color(vterm_obtain_state(vterm), i, &entry);
      vterm_state_convert_color_to_rgb(vterm_obtain_state(vterm), &entry);
      if (entry.rgb.red == color.rgb.red && entry.rgb.green == color.rgb.green &&
          entry.rgb.blue == color.rgb.blue) {
        index = i;
        break;
      }
    }
  }
  if (index < 0 || index > 15) return -1;
  int pc = kPcOfAnsi[static_cast<std::size_t>(index % 8)] + (index >= 8 ? 8 : 0);
  if (bold && pc < 8) pc += 8;
  return pc;
}

}  // namespace

// libvterm passes the address of cursor_ back as user. Properties other than the two kept here are
// accepted and ignored.
int VtermScreen::KeepCursor(VTermProp property, VTermValue* value, void* user) {
  auto* cursor = static_cast<Cursor*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) cursor->visible = value->boolean != 0;
  if (property == VTERM_PROP_CURSORSHAPE) cursor->shape = value->number;
  return 1;
}

VtermScreen::VtermScreen(int columns, int rows) : columns_(columns), rows_(rows) {
  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  // Static because libvterm keeps the pointer rather than a copy, so the table must outlive the
  // terminal. The fourth slot is the one for property changes.
  static const VTermScreenCallbacks callbacks{nullptr, nullptr, nullptr, KeepCursor,
                                              nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(screen_, &callbacks, &cursor_);
  // The callbacks are set before the reset, so that what it reports about the cursor reaches
  // cursor_ too.
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(
      vterm_,
      [](const char* bytes, size_t length, void* user) {
        // user points at the member itself, not at its present value, so a function set later by
        // AnswerTo takes effect without registering again.
        const auto& answers = *static_cast<std::function<void(std::string_view)>*>(user);
        if (answers) answers(std::string_view(bytes, length));
      },
      &answers_);
}

VtermScreen::~VtermScreen() {
  vterm_free(vterm_);
}

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::AnswerTo(std::function<void(std::string_view)> answers) {
  answers_ = std::move(answers);
}

void VtermScreen::Resize(int columns, int rows) {
  // The stored size bounds RowText and ScreenText, so it has to change together with the
  // emulator's.
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
}

std::string VtermScreen::CellText(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  if (cell.chars[0] == 0) return " ";
  if (cell.chars[0] == static_cast<std::uint32_t>(-1)) return "";  // right half of a wide one
  std::string text;
  // A cell holds a base character and any combining marks, ended by a zero unless the array is
  // full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

int VtermScreen::Foreground(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  // The default foreground is settled before PcColor, because its stored value is the terminal's
  // own setting and need not be one of the sixteen.
  if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) return cell.attrs.bold ? 15 : 7;
  return PcColor(vterm_, cell.fg, cell.attrs.bold);
}

int VtermScreen::Background(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return 0;
  // Bold brightens only the foreground, so it is not passed on here.
  return PcColor(vterm_, cell.bg, false);
}

bool VtermScreen::Bold(int column, int row) const {
  return CellAt(screen_, column, row).attrs.bold != 0;
}

bool VtermScreen::Blinks(int column, int row) const {
  return CellAt(screen_, column, row).attrs.blink != 0;
}

std::string VtermScreen::RowText(int row) const {
  return RowText(row, 1, columns_);
}

std::string VtermScreen::RowText(int row, int column, int length) const {
  std::string text;
  // Columns past the right edge are left out. The right half of a wide character adds nothing, and
  // combining marks add code points, so the text need not have length characters.
  for (int c = column; c < column + length && c <= columns_; ++c) text += CellText(c, row);
  return text;
}

std::string VtermScreen::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) text += '\n';
    text += RowText(row);
  }
  return text;
}

int VtermScreen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // libvterm counts from 0, so its column 79 is column 80 here.
  return position.col + 1;
}

int VtermScreen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  return util::GlyphsToUtf8(cp437);
}

std::string ScreenBytesForTerminal(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // Just these five bytes pass unchanged; other control bytes, such as 09, go through the glyph
    // conversion as letters do.
    if (byte == 0x1B || byte == '\r' || byte == '\n' || byte == 0x01 || byte == 0x05) {
      text += ch;
    } else {
      util::AppendGlyphUtf8(text, byte);
    }
  }
  return text;
}

std::string SaveRestoreAsDec(std::string_view bytes) {
  std::string converted;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::string_view rest = bytes.substr(at);
    if (rest.starts_with("\x1B[s") || rest.starts_with("\x1B[u")) {
      converted += rest[2] == 's' ? "\x1B"
                                    "7"
                                  : "\x1B"
                                    "8";
      // Two bytes are skipped here and the loop skips the third, so the next byte looked at is the
      // one after the sequence.
      at += 2;
    } else {
      converted += bytes[at];
    }
  }
  return converted;
}

}  // namespace testkit
