/*
 * Runs the session over plain byte streams: text given to the display goes to standard output as
 * UTF-8, while shown cells and the bell leave no trace. Keys come from one queue that Fill tops up
 * from standard input, so polling, waiting and reading see the same bytes in order. Finish has
 * nothing to undo, since no terminal mode is changed.
 */
#include "platform/terminal_session.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

#include "platform/cp437.h"

namespace platform {
namespace {

// Plain text on standard output: glyphs as UTF-8, the bell and line controls as they are.
class PlainDisplay : public Display {
 public:
  bool IsTerminal() const override { return false; }
  void Show(const ScreenBuffer&) override {}
  void PlainText(std::string_view cp437) override {
    std::string text;
    for (const char ch : cp437) {
      if (ch == '\a' || ch == '\b' || ch == '\r' || ch == '\n') {
        text += ch;
      } else {
        AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
      }
    }
    // write may take only part of the text, so the loop goes on with what is left: after 4 of 10
    // bytes, the last 6. A failure other than an interruption drops the rest.
    std::string_view rest = text;
    while (!rest.empty()) {
      const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  void Bell() override {}
};

// Keys read from standard input as bytes; the end of input reads as Esc.
class StreamKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override { return Fill(0); }
  bool WaitForKey(int timeoutMilliseconds) override { return Fill(timeoutMilliseconds); }
  PcKey ReadKey() override {
    // A signal can make Fill return false even without a time limit, so the wait starts again.
    while (!Fill(-1)) {
    }
    if (ended_ && pending_.empty()) return {27, 0};
    const PcKey key{pending_.front(), 0};
    pending_.pop_front();
    return key;
  }

 private:
  bool Fill(int timeoutMilliseconds) {
    // A finished input counts as a key ready, so ReadKey returns Esc each time instead of waiting
    // forever.
    if (!pending_.empty() || ended_) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, timeoutMilliseconds) <= 0) return false;
    unsigned char bytes[256];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) return false;
      ended_ = true;
      return true;
    }
    pending_.insert(pending_.end(), bytes, bytes + got);
    return true;
  }

  std::deque<std::uint8_t> pending_;
  bool ended_ = false;
};

}  // namespace

struct TerminalSession::Devices {
  PlainDisplay display;
  StreamKeyboard keyboard;
};

TerminalSession::TerminalSession() : devices_(std::make_unique<Devices>()) {}
TerminalSession::~TerminalSession() = default;
Display& TerminalSession::Output() {
  return devices_->display;
}
Keyboard& TerminalSession::Keys() {
  return devices_->keyboard;
}
void TerminalSession::Finish(const ScreenBuffer&) {}

}  // namespace platform
