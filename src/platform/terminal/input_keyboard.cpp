#include "platform/terminal/input_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/terminal/terminal_modes.h"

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

// A read from the terminal in the background stops the program (SIGTTIN) at a moment the shell
// cannot foresee: an "fg" typed just then finds the job running, gives it the terminal without
// continuing it, and the job stays stopped. So in the background nothing is read; the keys wait
// and the foreground is looked at again every tenth of a second (a continue wakes it at once).
bool KeysInFront() {
  const pid_t front = tcgetpgrp(STDIN_FILENO);
  return front < 0 || front == getpgrp();
}
constexpr int kBackgroundLook = 100;

bool InputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

int MillisecondsUntil(SteadyClock::time_point then, SteadyClock::time_point now) {
  if (then <= now) return 0;
  // Rounded up, so that a wait never ends just before its time.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(then - now);
  return static_cast<int>(left.count());
}

}  // namespace

termios KeyReadModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// The raw modes for the length of one look at the input (from a terminal only).
class InputKeyboard::RawScope {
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

InputKeyboard::InputKeyboard(std::optional<termios> betweenReads, std::function<void()> onWake)
    : decoder_(betweenReads ? KeyDecoder::Source::kTerminal : KeyDecoder::Source::kPipe),
      betweenReads_(betweenReads),
      onWake_(std::move(onWake)),
      escapeWait_(EscapeWait()),
      lateTail_(escapeWait_) {
  if (betweenReads_) rawModes_ = KeyReadModes(*betweenReads_);
}

void InputKeyboard::StartReadingKeys() {
  if (readingKeys_) return;
  readingKeys_ = true;
  if (betweenReads_) terminal_modes::Apply(*betweenReads_);
}

PcKey InputKeyboard::ReadKey() {
  while (!Fill(-1)) {
  }
  if (decoder_.HasKey()) return decoder_.TakeKey();
  // The input has ended: Esc, enough times to leave every screen that Esc leaves.
  if (escapesAfterEnd_++ == kEscapesAfterEnd) throw KeyboardInputEnded();
  return {27, 0};
}

// Reads what comes until a key is decoded or the time is up (-1: no limit); true when a key
// is waiting.
bool InputKeyboard::Fill(int timeoutMilliseconds) {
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

bool InputKeyboard::FillUntil(int timeoutMilliseconds,
                              std::optional<SteadyClock::time_point> cameWhileBusy) {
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

// Reads the bytes that came (at the time given, as far as it is known); false when the input
// has ended. A tail that comes too long after the Esc taken alone is no late tail but keys.
bool InputKeyboard::ReadAvailable(SteadyClock::time_point arrived) {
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

bool InputKeyboard::End() {
  ended_ = true;
  decoder_.TimePassed();
  return true;
}

}  // namespace platform
