/*
 * Passes output to the cells or to the text output, as the terminal flag says; a call meant for
 * the other mode does nothing, so callers need not check the mode first.
 */
#include "platform/pc/display.h"

namespace platform {

std::optional<TerminalSize> Display::Size() const {
  if (!terminal_) return std::nullopt;
  return cells_.Size();
}

void Display::Show(const ScreenBuffer& screen) {
  if (terminal_) cells_.Show(screen);
}

void Display::ShowWhileBusy(const ScreenBuffer& screen) {
  if (terminal_) cells_.ShowWhileBusy(screen);
}

void Display::PlainText(std::string_view cp437) {
  if (!terminal_) text_.Text(cp437);
}

void Display::PlainGlyphs(std::string_view cp437) {
  if (!terminal_) text_.Glyphs(cp437);
}

void Display::SwitchToPlainTextInBackground() {
  if (terminal_ && cells_.InBackground()) terminal_ = false;
}

}  // namespace platform
