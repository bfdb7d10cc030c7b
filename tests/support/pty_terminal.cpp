/*
 * Runs a program on the slave side of a pseudo-terminal and feeds what it writes to the emulated
 * screen, whose answers go back through the same master descriptor. Start comes before the waits;
 * WaitUntil then alternates Pump, which reads output, with Reap, which collects the exit status.
 * The end is tracked in two flags, because output can still be unread when the process is gone:
 * exited_ for the process, outputEnded_ for the terminal. No thread reads in the background, so
 * output reaches the screen only during a wait.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testkit {

namespace {

// Sends bytes to the program, as typed keys or the terminal's answers.
void WriteBack(int master, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master, bytes.data(), bytes.size());
    // An error drops the rest silently, so typing to a program that has ended does not fail the
    // test here.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

PtyTerminal::PtyTerminal(int columns, int rows) : VtermScreen(columns, rows) {
  // The lambda looks up master_ when it is called, so it can be installed before Start opens the
  // terminal.
  AnswerTo([this](std::string_view answer) { WriteBack(master_, answer); });
}

PtyTerminal::~PtyTerminal() {
  // Once reaped, the number may belong to another process, so exited_ is checked before the kill.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) close(master_);
}

void PtyTerminal::Start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                        const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> environment{
      std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
      std::string("HOME=") + (std::getenv("HOME") ? std::getenv("HOME") : "/"), "LANG=C.UTF-8",
      "TERM=xterm-256color"};
  for (const std::string& entry : extraEnvironment) {
    // The name keeps its equals sign: "TERM=dumb" gives "TERM=", which removes the default TERM
    // entry but would leave one such as "TERMINFO=/x" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
    environment.push_back(entry);
  }
  std::vector<char*> argPointers;
  for (const std::string& arg : argv) argPointers.push_back(const_cast<char*>(arg.c_str()));
  argPointers.push_back(nullptr);
  // Pointers are taken only now that the list is final, since adding or erasing entries can move
  // the strings.
  std::vector<char*> envPointers;
  for (const std::string& entry : environment)
    envPointers.push_back(const_cast<char*>(entry.c_str()));
  envPointers.push_back(nullptr);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(Columns());
  size.ws_row = static_cast<unsigned short>(Rows());
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Read before the fork, so the program cannot have changed the modes yet.
  tcgetattr(slave, &modesAtStart_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    // Starts a new session with the slave as controlling terminal and standard streams, which is
    // what lets a resize signal reach the program.
    if (login_tty(slave) != 0) _exit(126);
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    // A crash a test provokes leaves no core file in the test's folder.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    execve(argPointers[0], argPointers.data(), envPointers.data());
    _exit(127);
  }
  // While the parent held its own copy of the slave, reading the master would never report the end
  // of output.
  close(slave);
}

void PtyTerminal::SendKeys(std::string_view bytes) {
  WriteBack(master_, bytes);
}

void PtyTerminal::Resize(int columns, int rows) {
  // The emulated screen changes first, so that whatever the program redraws on the signal is laid
  // out at the new size.
  VtermScreen::Resize(columns, rows);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the foreground group
}

long PtyTerminal::Pump(int waitMilliseconds) {
  if (outputEnded_) return -1;
  pollfd output{master_, POLLIN, 0};
  // A timeout and an interrupted poll both count as no data for now; the caller's loop tries
  // again.
  if (poll(&output, 1, waitMilliseconds) <= 0) return 0;
  char bytes[4096];
  const ssize_t got = read(master_, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  if (got <= 0) {
    // EIO: every holder of the slave side has closed it.
    outputEnded_ = true;
    return -1;
  }
  output_.append(bytes, static_cast<std::size_t>(got));
  Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
  return got;
}

void PtyTerminal::Reap(bool block) {
  if (exited_ || pid_ <= 0) return;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (done != pid_) return;
  exited_ = true;
  // A program ended by SIGKILL, signal 9, gives 137.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool PtyTerminal::WaitUntil(const std::function<bool(const PtyTerminal&)>& predicate,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (predicate(*this)) return true;
    if (outputEnded_) {
      Reap(true);
      // Asked again because Reap may just have set exited_, which the predicate of WaitForExit
      // needs.
      return predicate(*this);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return predicate(*this);
    // Only a wait that began after the program's end proves that nothing more comes: the last
    // bytes may be written, and the program reaped, while a wait that began earlier runs out.
    const bool endedBefore = exited_;
    // Waits are cut to 20 ms so that an exit is noticed even without output: with 500 ms left it
    // waits 20, with 7 left it waits 7.
    const long got = Pump(static_cast<int>(std::min<long long>(left.count(), 20)));
    Reap(false);
    // Nothing more comes (a descendant may still hold the terminal).
    if (endedBefore && got == 0) outputEnded_ = true;
  }
}

bool PtyTerminal::WaitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&](const PtyTerminal& t) { return t.ScreenText().find(utf8) != std::string::npos; },
      timeout);
}

bool PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([](const PtyTerminal& t) { return t.outputEnded_ && t.exited_; }, timeout);
  return exited_;
}

termios PtyTerminal::CurrentModes() const {
  termios modes{};
  // On Linux the master reports the slave's modes, so this still works after the program has
  // closed its side.
  tcgetattr(master_, &modes);
  return modes;
}

std::string ModesDifference(const termios& before, const termios& after) {
  std::string difference;
  char line[96];
  const auto compare = [&](const char* name, unsigned long was, unsigned long is) {
    if (was == is) return;
    // The # flag adds 0x except to zero, so a changed entry can read "c_cc[6]: 0x1 before, 0
    // after".
    std::snprintf(line, sizeof line, "%s: %#lx before, %#lx after\n", name, was, is);
    difference += line;
  };
  compare("c_iflag", before.c_iflag, after.c_iflag);
  compare("c_oflag", before.c_oflag, after.c_oflag);
  compare("c_cflag", before.c_cflag, after.c_cflag);
  compare("c_lflag", before.c_lflag, after.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    const std::string name = "c_cc[" + std::to_string(i) + "]";
    compare(name.c_str(), before.c_cc[i], after.c_cc[i]);
  }
  return difference;
}

}  // namespace testkit
