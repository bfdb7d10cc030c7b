#include "platform/terminal/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/run_error.h"
#include "platform/files/write_all.h"
#include "platform/pc/pc_colors.h"
#include "platform/signals/end_signals.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_timing.h"
#include "platform/terminal/screen_presenter.h"
#include "platform/terminal/terminal_modes.h"
#include "util/cp437.h"

namespace platform {
namespace {

// How long the rest of an escape sequence may take to arrive from a terminal, unless ESCDELAY
// (milliseconds, as curses programs read it) says otherwise.
constexpr std::chrono::milliseconds kEscapeWait{50};
constexpr int kLongestEscapeWait = 60'000;
constexpr int kEscapesAfterEnd = 16;

std::chrono::milliseconds EscapeWait() {
  const char* setting = std::getenv("ESCDELAY");
  if (setting == nullptr) return kEscapeWait;
  const std::string_view text(setting);
  int milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc{} || end != text.data() + text.size() || milliseconds < 0 ||
      milliseconds > kLongestEscapeWait) {
    return kEscapeWait;
  }
  return std::chrono::milliseconds(milliseconds);
}

// A terminal that cannot position the cursor gets plain text, as a pipe does.
bool PositionsCursor() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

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

// Standard output, whatever it is: what it does not take is lost (a terminal gets the whole
// screen again at its next change).
void WriteToOutput(std::string_view bytes) {
  (void)WriteAll(STDOUT_FILENO, bytes);
}

bool StandardOutputReaderGone() {
  pollfd output{STDOUT_FILENO, 0, 0};
  return poll(&output, 1, 0) == 1 && (output.revents & POLLERR) != 0;
}

// Raw: every byte as it comes, Ctrl-C and Ctrl-Z as characters, no echo.
termios KeyReadModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Plain text on standard output: glyphs as UTF-8, the bell and line controls as they are.
void WritePlainText(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) {
    if (ch == '\a' || ch == '\b' || ch == '\r' || ch == '\n') {
      text += ch;
    } else {
      util::AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
    }
  }
  // The text is what was asked for (a report, a screen's lines): lost, it ends the run as a
  // screen sent to standard output does.
  if (WriteAll(STDOUT_FILENO, text) != 0)
    throw RunError(DosError::kDiskWriteError, "standard output");
}

// Text from a file or a field: every byte as its glyph, line controls and the bell included.
void WriteGlyphText(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) util::AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
  WriteToOutput(text);
}

class PlainDisplay : public Display {
 public:
  bool IsTerminal() const override { return false; }
  void Show(const ScreenBuffer&) override {}
  void PlainText(std::string_view cp437) override { WritePlainText(cp437); }
  void PlainGlyphs(std::string_view cp437) override { WriteGlyphText(cp437); }
  void Bell() override {}
  bool ReaderGone() const override { return StandardOutputReaderGone(); }
};

// The emulated screen drawn on the terminal on standard output. A process in the background
// of its terminal draws nothing and rings nothing: it keeps the last screen and draws it whole
// once it is in the foreground again.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay() {
    ReadSize();
    terminal_modes::PrepareResetSequence(presenter_.ResetSequenceBelow(1));
  }

  bool IsTerminal() const override { return !plainText_; }
  std::optional<TerminalSize> Size() const override {
    if (plainText_) return std::nullopt;
    return TerminalSize{presenter_.Columns(), presenter_.Rows()};
  }
  void Show(const ScreenBuffer& screen) override {
    if (plainText_) return;
    lastScreen_ = screen;
    pace_.Shown(SteadyClock::now());
    const terminal_modes::StopHeld held;
    if (!InFront()) return;
    TakeRepaintRequest();
    Send(presenter_.Frame(screen));
  }
  void ShowWhileBusy(const ScreenBuffer& screen) override {
    if (pace_.Due(SteadyClock::now())) Show(screen);
  }
  void PlainText(std::string_view cp437) override {
    if (plainText_) WritePlainText(cp437);
  }
  void PlainGlyphs(std::string_view cp437) override {
    if (plainText_) WriteGlyphText(cp437);
  }
  void Bell() override {
    const terminal_modes::StopHeld held;
    if (InFront()) WriteToOutput("\a");
  }
  bool HasRowBelowScreen() const override { return !plainText_ && presenter_.Rows() > kScreenRows; }
  void SetLineBelowScreen(const std::optional<LineBelowScreen>& line) override {
    presenter_.SetLineBelow(line);
  }
  void SwitchToPlainText() override { plainText_ = true; }
  void SwitchToPlainTextInBackground() override {
    if (!InFront()) plainText_ = true;
  }
  bool ReaderGone() const override { return StandardOutputReaderGone(); }

  // After a resize or a continue, or once in the foreground again, draws the last screen whole.
  void RepaintIfRequested() {
    const terminal_modes::StopHeld held;
    if (plainText_ || !InFront() || !TakeRepaintRequest()) return;
    if (lastScreen_) Send(presenter_.Frame(*lastScreen_));
  }

  void Finish(const ScreenBuffer& screen, TerminalSession::EndPlace place) {
    const terminal_modes::StopHeld held;
    if (plainText_ || !InFront()) return;
    Show(screen);
    WriteToOutput(place == TerminalSession::EndPlace::kBelowScreen
                      ? presenter_.ResetSequenceBelow(LastUsedRow(screen))
                      : presenter_.ResetSequence());
  }

  // A run that ends without its final screen: the terminal put back as an ending signal would.
  void Abandon() {
    const terminal_modes::StopHeld held;
    if (!plainText_ && InFront()) WriteToOutput(ResetBelowLastScreen());
  }

 private:
  // In the background the terminal shows another job's output; what it showed of this screen is
  // no longer known. Asked with the stop held (StopHeld) until the drawing it allows is written.
  bool InFront() {
    if (terminal_modes::OutputInForeground()) return true;
    backgrounded_ = true;
    return false;
  }

  // A resize, a continue or a time in the background asks for the whole screen again, at the
  // terminal's size now; true when it did.
  bool TakeRepaintRequest() {
    const bool requested = terminal_modes::TakeRepaintRequest();
    const bool wasAway = std::exchange(backgrounded_, false);
    if (!requested && !wasAway) return false;
    ReadSize();
    return true;
  }

  void ReadSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      presenter_.Resize(size.ws_col, size.ws_row);
    } else {
      presenter_.Resize(kScreenColumns, kScreenRows);
    }
  }

  void Send(const std::string& bytes) {
    if (bytes.empty()) return;
    // A signal that ends the run leaves the shell's prompt below the screen, never inside it;
    // ready before the screen shows, for a signal that comes as soon as it does.
    terminal_modes::PrepareResetSequence(ResetBelowLastScreen());
    WriteToOutput(bytes);
  }

  std::string ResetBelowLastScreen() const {
    return presenter_.ResetSequenceBelow(lastScreen_ ? LastUsedRow(*lastScreen_) : 1);
  }

  ScreenPresenter presenter_;
  std::optional<ScreenBuffer> lastScreen_;
  bool plainText_ = false;
  bool backgrounded_ = false;
  BusyShowPace pace_;
};

// Keys from standard input, decoded. From a terminal they are read in raw mode, which is set
// only while keys are looked for, so that Ctrl-C still interrupts a long run elsewhere; a lone
// Esc is told from a sequence by a short wait. The terminal's modes are touched only once the run
// says it reads keys (or first reads one). From a pipe the bytes alone decide, and the end of
// input is a waiting key that reads as Esc.
class InputKeyboard : public Keyboard {
 public:
  // betweenReads: the terminal's modes outside key reads from the start of key reading on;
  // nothing when standard input is not a terminal. onWake: called whenever a wait for keys
  // wakes, a signal's included, so that the screen can answer a resize while the run waits.
  InputKeyboard(std::optional<termios> betweenReads, std::function<void()> onWake)
      : decoder_(betweenReads ? KeyDecoder::Source::kTerminal : KeyDecoder::Source::kPipe),
        betweenReads_(betweenReads),
        onWake_(std::move(onWake)),
        escapeWait_(EscapeWait()),
        lateTail_(escapeWait_) {
    if (betweenReads_) rawModes_ = KeyReadModes(*betweenReads_);
  }

  void StartReadingKeys() override {
    if (readingKeys_) return;
    readingKeys_ = true;
    if (betweenReads_) terminal_modes::Apply(*betweenReads_);
  }
  bool KeyWaiting() override { return Fill(0); }
  bool WaitForKey(int timeoutMilliseconds) override { return Fill(timeoutMilliseconds); }
  PcKey ReadKey() override {
    while (!Fill(-1)) {
    }
    if (decoder_.HasKey()) return decoder_.TakeKey();
    // The input has ended: Esc, enough times to leave every screen that Esc leaves.
    if (escapesAfterEnd_++ == kEscapesAfterEnd) throw KeyboardInputEnded();
    return {27, 0};
  }

  bool ReadFromTerminal() const { return readFromTerminal_; }

 private:
  class RawScope {
   public:
    explicit RawScope(InputKeyboard& keyboard) : keyboard_(keyboard) {
      if (!keyboard_.betweenReads_) return;
      terminal_modes::Apply(keyboard_.rawModes_);
      keyboard_.readFromTerminal_ = true;
    }
    ~RawScope() {
      if (keyboard_.betweenReads_) terminal_modes::Apply(*keyboard_.betweenReads_);
    }
    RawScope(const RawScope&) = delete;
    RawScope& operator=(const RawScope&) = delete;

   private:
    InputKeyboard& keyboard_;
  };

  // Reads what comes until a key is decoded or the time is up (-1: no limit); true when a key
  // is waiting.
  bool Fill(int timeoutMilliseconds) {
    if (decoder_.HasKey() || ended_) return true;
    StartReadingKeys();
    const RawScope raw(*this);
    // Bytes that wait already came while the program did other things: as early, perhaps, as
    // the end of its last look at the input.
    std::optional<SteadyClock::time_point> cameWhileBusy;
    if (InputWaiting()) cameWhileBusy = lookedLast_;
    const bool waiting = FillUntil(timeoutMilliseconds, cameWhileBusy);
    lookedLast_ = SteadyClock::now();
    return waiting;
  }

  bool FillUntil(int timeoutMilliseconds, std::optional<SteadyClock::time_point> cameWhileBusy) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
      onWake_();
      const auto now = SteadyClock::now();
      int wait = timeoutMilliseconds < 0 ? -1 : MillisecondsUntil(deadline, now);
      if (betweenReads_ && !KeysInFront()) {
        if (wait == 0) return false;
        poll(nullptr, 0, wait < 0 ? kBackgroundLook : std::min(wait, kBackgroundLook));
        continue;
      }
      const bool escapeWait = betweenReads_ && decoder_.Incomplete();
      if (escapeWait) {
        const int escapeLeft = MillisecondsUntil(lastByteAt_ + escapeWait_, now);
        wait = wait < 0 ? escapeLeft : std::min(wait, escapeLeft);
      }
      pollfd input{STDIN_FILENO, POLLIN, 0};
      const int ready = poll(&input, 1, wait);
      if (ready < 0 && errno != EINTR) return End();
      if (ready > 0) {
        const auto arrived = std::exchange(cameWhileBusy, std::nullopt);
        if (!ReadAvailable(arrived.value_or(SteadyClock::now()))) return End();
        if (decoder_.HasKey()) return true;
        continue;
      }
      if (escapeWait && SteadyClock::now() >= lastByteAt_ + escapeWait_) {
        decoder_.TimePassed();
        cutOffAt_ = lastByteAt_;
        if (decoder_.HasKey()) return true;
      }
      if (timeoutMilliseconds >= 0 && SteadyClock::now() >= deadline) return false;
    }
  }

  // A read from the terminal in the background stops the program (SIGTTIN) at a moment the shell
  // cannot foresee: an "fg" typed just then finds the job running, gives it the terminal without
  // continuing it, and the job stays stopped. So in the background nothing is read; the keys wait
  // and the foreground is looked at again every tenth of a second (a continue wakes it at once).
  static bool KeysInFront() {
    const pid_t front = tcgetpgrp(STDIN_FILENO);
    return front < 0 || front == getpgrp();
  }
  static constexpr int kBackgroundLook = 100;

  static bool InputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
  }

  // Reads the bytes that came (at the time given, as far as it is known); false when the input
  // has ended. A tail that comes too long after the Esc taken alone is no late tail but keys.
  bool ReadAvailable(SteadyClock::time_point arrived) {
    unsigned char bytes[256];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) return false;
    if (decoder_.AwaitsLateTail() && !lateTail_.Holds(cutOffAt_, arrived)) {
      decoder_.ForgetLateTail();
    }
    for (ssize_t i = 0; i < got; ++i) decoder_.Feed(bytes[i]);
    lastByteAt_ = SteadyClock::now();
    return true;
  }

  bool End() {
    ended_ = true;
    decoder_.TimePassed();
    return true;
  }

  static int MillisecondsUntil(SteadyClock::time_point then, SteadyClock::time_point now) {
    if (then <= now) return 0;
    // Rounded up, so that a wait never ends just before its time.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(then - now);
    return static_cast<int>(left.count());
  }

  KeyDecoder decoder_;
  std::optional<termios> betweenReads_;
  termios rawModes_{};
  std::function<void()> onWake_;
  std::chrono::milliseconds escapeWait_;
  LateTailWindow lateTail_;
  SteadyClock::time_point cutOffAt_{};
  SteadyClock::time_point lookedLast_{};
  bool readingKeys_ = false;
  SteadyClock::time_point lastByteAt_{};
  bool ended_ = false;
  int escapesAfterEnd_ = 0;
  bool readFromTerminal_ = false;
};

std::optional<termios> TerminalModesOf(int fd) {
  termios modes{};
  if (!isatty(fd) || tcgetattr(fd, &modes) != 0) return std::nullopt;
  return modes;
}

}  // namespace

struct TerminalSession::Devices {
  Devices(std::optional<termios> startModes, bool terminalOutput)
      : terminal(terminalOutput ? std::make_optional<TerminalDisplay>() : std::nullopt),
        keyboard(BetweenReads(startModes, terminalOutput), [this] {
          if (terminal) terminal->RepaintIfRequested();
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

  std::optional<TerminalDisplay> terminal;
  PlainDisplay plain;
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
    if (devices_->terminal) devices_->terminal->Abandon();
    End();
  }
}

Display& TerminalSession::Output() {
  if (devices_->terminal) return *devices_->terminal;
  return devices_->plain;
}

Keyboard& TerminalSession::Keys() {
  return devices_->keyboard;
}

void TerminalSession::Finish(const ScreenBuffer& screen, EndPlace place) {
  if (devices_->finished) return;
  if (devices_->terminal) devices_->terminal->Finish(screen, place);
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
