#include "platform/terminal/terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string_view>
#include <utility>

#include "platform/files/write_all.h"
#include "platform/pc/pc_colors.h"
#include "platform/terminal/terminal_modes.h"

namespace platform {
namespace {

// The first row from the bottom with anything on it: a character or a coloured background.
int LastUsedRow(const ScreenBuffer& screen) {
  for (int row = kScreenRows; row > 1; --row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const bool blank = cell.character == ' ' || cell.character == 0;
      if (!blank || (cell.attribute & kBackgroundBits) != 0) return row;
    }
  }
  return 1;
}

// What the terminal does not take is lost: it gets the whole screen again at its next change.
void WriteToTerminal(std::string_view bytes) {
  (void)WriteAll(STDOUT_FILENO, bytes);
}

}  // namespace

TerminalDisplay::TerminalDisplay() {
  ReadSize();
  terminal_modes::PrepareResetSequence(presenter_.ResetSequenceBelow(1));
}

std::optional<TerminalSize> TerminalDisplay::Size() const {
  return TerminalSize{presenter_.Columns(), presenter_.Rows()};
}

void TerminalDisplay::Show(const ScreenBuffer& screen) {
  lastScreen_ = screen;
  pace_.Shown(SteadyClock::now());
  const terminal_modes::StopHeld held;
  if (!InFront()) return;
  TakeRepaintRequest();
  Send(presenter_.Frame(screen));
}

void TerminalDisplay::ShowWhileBusy(const ScreenBuffer& screen) {
  if (pace_.Due(SteadyClock::now())) Show(screen);
}

void TerminalDisplay::Bell() {
  const terminal_modes::StopHeld held;
  if (InFront()) WriteToTerminal("\a");
}

void TerminalDisplay::RepaintIfRequested() {
  const terminal_modes::StopHeld held;
  if (!InFront() || !TakeRepaintRequest()) return;
  if (lastScreen_) Send(presenter_.Frame(*lastScreen_));
}

void TerminalDisplay::Finish(const ScreenBuffer& screen, EndPlace place) {
  const terminal_modes::StopHeld held;
  if (!InFront()) return;
  Show(screen);
  WriteToTerminal(place == EndPlace::kBelowScreen
                      ? presenter_.ResetSequenceBelow(LastUsedRow(screen))
                      : presenter_.ResetSequence());
}

void TerminalDisplay::Abandon() {
  const terminal_modes::StopHeld held;
  if (InFront()) WriteToTerminal(ResetBelowLastScreen());
}

// In the background the terminal shows another job's output; what it showed of this screen is
// no longer known. Asked with the stop held (StopHeld) until the drawing it allows is written.
bool TerminalDisplay::InFront() {
  if (terminal_modes::OutputInForeground()) return true;
  backgrounded_ = true;
  return false;
}

// A resize, a continue or a time in the background asks for the whole screen again, at the
// terminal's size now; true when it did.
bool TerminalDisplay::TakeRepaintRequest() {
  const bool requested = terminal_modes::TakeRepaintRequest();
  const bool wasAway = std::exchange(backgrounded_, false);
  if (!requested && !wasAway) return false;
  ReadSize();
  return true;
}

void TerminalDisplay::ReadSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    presenter_.Resize(size.ws_col, size.ws_row);
  } else {
    presenter_.Resize(kScreenColumns, kScreenRows);
  }
}

void TerminalDisplay::Send(const std::string& bytes) {
  if (bytes.empty()) return;
  // A signal that ends the run leaves the shell's prompt below the screen, never inside it;
  // ready before the screen shows, for a signal that comes as soon as it does.
  terminal_modes::PrepareResetSequence(ResetBelowLastScreen());
  WriteToTerminal(bytes);
}

std::string TerminalDisplay::ResetBelowLastScreen() const {
  return presenter_.ResetSequenceBelow(lastScreen_ ? LastUsedRow(*lastScreen_) : 1);
}

}  // namespace platform
