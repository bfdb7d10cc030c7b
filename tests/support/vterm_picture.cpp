/*
 * Draws bytes on an 80 by 25 libvterm screen and reads characters and colours back from its cells.
 * Feed changes the state that Row and ColorAt look at. Callers count rows and columns from 1,
 * libvterm from 0. The two free functions only convert bytes and touch no terminal.
 */
#include "vterm_picture.h"

#include <vterm.h>

#include "util/cp437.h"

struct VtermPicture::Terminal {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
};

VtermPicture::VtermPicture() : terminal_(std::make_unique<Terminal>()) {
  terminal_->vt = vterm_new(25, 80);
  vterm_set_utf8(terminal_->vt, 1);
  terminal_->screen = vterm_obtain_screen(terminal_->vt);
  vterm_screen_reset(terminal_->screen, 1);
}

VtermPicture::~VtermPicture() {
  // This frees the screen as well, which belongs to the VTerm.
  vterm_free(terminal_->vt);
}

void VtermPicture::Feed(std::string_view bytes) {
  vterm_input_write(terminal_->vt, bytes.data(), bytes.size());
}

std::u32string VtermPicture::Row(int row) const {
  std::u32string text;
  for (int column = 0; column < 80; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(terminal_->screen, VTermPos{row - 1, column}, &cell);
    // Only the first code point of a cell is kept, so the row has one element per column;
    // combining marks are left out.
    text += cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  }
  return text;
}

VtermPicture::CellColor VtermPicture::ColorAt(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(terminal_->screen, VTermPos{row - 1, column - 1}, &cell);
  CellColor color;
  color.bold = cell.attrs.bold != 0;
  // A default colour can also be stored as an index, so the default flag is tested separately to
  // keep -1 for it.
  if (VTERM_COLOR_IS_INDEXED(&cell.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) {
    color.foreground = cell.fg.indexed.idx;
  }
  return color;
}

std::string ScreenBytesForTerminal(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) {
    const auto byte = static_cast<std::uint8_t>(ch);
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
      // The literals are split because a hex escape takes every hex digit that follows: "\x1B7"
      // would be one oversized character, not ESC and 7.
      converted += rest[2] == 's' ? "\x1B"
                                    "7"
                                  : "\x1B"
                                    "8";
      at += 2;
    } else {
      converted += bytes[at];
    }
  }
  return converted;
}
