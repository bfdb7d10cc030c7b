#include "platform/terminal/terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/signals/end_signals.h"
#include "platform/terminal/input_keyboard.h"
#include "platform/terminal/plain_display.h"
#include "platform/terminal/plain_text_writer.h"
#include "platform/terminal/terminal_modes.h"

namespace platform {
namespace {

// A terminal that cannot position the cursor gets plain text, as a pipe does.
bool PositionsCursor() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

std::optional<termios> TerminalModesOf(int fd) {
  termios modes{};
  if (!isatty(fd) || tcgetattr(fd, &modes) != 0) return std::nullopt;
  return modes;
}

}  // namespace

// The session's parts: the cells on the terminal (or nowhere), the plain text, the choice between
// them, and the keys.
struct TerminalSession::Devices {
  Devices(std::optional<termios> startModes, bool terminalOutput)
      : terminal(terminalOutput ? std::make_optional<TerminalDisplay>() : std::nullopt),
        output(CellsShown(), text, terminalOutput),
        keyboard(BetweenReads(startModes, terminalOutput), [this] {
          if (DrawsOnTerminal()) terminal->RepaintIfRequested();
        }) {}

  // While the program owns the screen, the raw modes hold from the first key read to the end,
  // animations and other work between reads included: Ctrl-C and Ctrl-Z stay keys, and keys
  // typed meanwhile stay as they were typed, for the next read (a line discipline would echo
  // them over the screen, turn Enter into a line feed, eat Backspace and Ctrl-U, and stop all
  // output at Ctrl-S).
  static std::optional<termios> BetweenReads(std::optional<termios> modes, bool terminalOutput) {
    if (modes && terminalOutput) return KeyReadModes(*modes);
    return modes;
  }

  CellDisplay& CellsShown() {
    if (terminal) return *terminal;
    return plain;
  }
  // The screen is on the terminal still: the run has not turned to plain text.
  bool DrawsOnTerminal() const { return terminal && output.IsTerminal(); }

  std::optional<TerminalDisplay> terminal;
  PlainDisplay plain;
  PlainTextWriter text;
  Display output;
  InputKeyboard keyboard;
  bool finished = false;
};

TerminalSession::TerminalSession() {
  const std::optional<termios> original = TerminalModesOf(STDIN_FILENO);
  const bool terminalOutput = isatty(STDOUT_FILENO) != 0 && PositionsCursor();
  if (original) terminal_modes::RememberOriginal(STDIN_FILENO, *original);
  devices_ = std::make_unique<Devices>(original, terminalOutput);
  terminal_modes::InstallSignalHandlers(terminalOutput);
  end_signals::SetRestoreHook(terminal_modes::RestoreFromSignal);
}

TerminalSession::~TerminalSession() {
  if (!devices_->finished) {
    if (devices_->DrawsOnTerminal()) devices_->terminal->Abandon();
    End();
  }
}

Display& TerminalSession::Output() {
  return devices_->output;
}

Keyboard& TerminalSession::Keys() {
  return devices_->keyboard;
}

void TerminalSession::Finish(const ScreenBuffer& screen, EndPlace place) {
  if (devices_->finished) return;
  if (devices_->DrawsOnTerminal()) devices_->terminal->Finish(screen, place);
  End();
}

void TerminalSession::End() {
  devices_->finished = true;
  // Whatever was typed and not read (perhaps half an escape sequence) must not reach the shell;
  // a run that never read keys leaves the type-ahead alone.
  if (devices_->keyboard.ReadFromTerminal() && terminal_modes::InForeground()) {
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
  terminal_modes::RestoreOriginal();
  end_signals::SetRestoreHook(nullptr);
  terminal_modes::RemoveSignalHandlers();
}

}  // namespace platform
