#include "platform/terminal/terminal_modes.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/files/write_all.h"

namespace platform::terminal_modes {
namespace {

constexpr std::size_t kResetCapacity = 256;
// CAN ends an escape sequence that a signal may have cut in half.
constexpr char kCancel = '\x18';

// Everything a handler reads. The main flow fills the spare copy of a value and then switches
// the index, so that a handler never sees a half-written one.
struct SignalShared {
  volatile std::sig_atomic_t fd = -1;
  volatile std::sig_atomic_t haveOriginal = 0;
  termios original{};
  std::array<termios, 2> applied{};
  volatile std::sig_atomic_t appliedIndex = -1;
  std::array<std::array<char, kResetCapacity>, 2> reset{};
  std::array<std::size_t, 2> resetLength{};
  volatile std::sig_atomic_t resetIndex = -1;
  volatile std::sig_atomic_t repaintRequested = 0;
  // Set once the program has set modes of its own: only then are the original ones given back.
  volatile std::sig_atomic_t modesChanged = 0;
};
SignalShared shared;

struct Handler {
  int signal;
  void (*action)(int);
  bool installed = false;
  struct sigaction previous {};
};

bool OwnsTerminal() {
  return shared.fd >= 0 && tcgetpgrp(shared.fd) == getpgrp();
}

// Standard output's terminal shows this process's drawing only while it is in the foreground. A
// terminal that is not the program's controlling one has no foreground to ask about: it is drawn
// on as ever.
bool OutputInFront() {
  const pid_t front = tcgetpgrp(STDOUT_FILENO);
  return front < 0 || front == getpgrp();
}

// Async-signal-safe. Modes are set only in the foreground: from the background the terminal's
// modes belong to the job in front, and trying would stop the program.
void SetModes(const termios& modes) {
  if (!OwnsTerminal()) return;
  tcsetattr(shared.fd, TCSANOW, &modes);
  shared.modesChanged = 1;
}

}  // namespace

void RestoreFromSignal() {
  const int savedErrno = errno;
  if (shared.haveOriginal && shared.modesChanged && OwnsTerminal()) {
    tcsetattr(shared.fd, TCSANOW, &shared.original);
  }
  const int index = shared.resetIndex;
  if (index >= 0 && OutputInFront()) {
    (void)WriteAll(STDOUT_FILENO, std::string_view(&kCancel, 1));
    (void)WriteAll(STDOUT_FILENO,
                   std::string_view(shared.reset[static_cast<std::size_t>(index)].data(),
                                    shared.resetLength[static_cast<std::size_t>(index)]));
  }
  errno = savedErrno;
}

namespace {

void OnStop(int signal);

void OnContinue(int) {
  const int savedErrno = errno;
  const int index = shared.appliedIndex;
  if (index >= 0) SetModes(shared.applied[static_cast<std::size_t>(index)]);
  shared.repaintRequested = 1;
  errno = savedErrno;
}

void OnResize(int) {
  shared.repaintRequested = 1;
}

std::array<Handler, 3> handlers{{
    {SIGTSTP, OnStop},
    {SIGCONT, OnContinue},
    {SIGWINCH, OnResize},
}};

void SetAction(int signal, void (*action)(int), struct sigaction* previous) {
  struct sigaction handler {};
  handler.sa_handler = action;
  sigemptyset(&handler.sa_mask);
  // No SA_RESTART: a wait for keys wakes on a resize and repaints.
  handler.sa_flags = 0;
  sigaction(signal, &handler, previous);
}

void OnStop(int signal) {
  const int savedErrno = errno;
  RestoreFromSignal();
  std::signal(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  // Stops here until continued; in an orphaned process group the stop is discarded and the
  // program simply goes on. Either way it owns the terminal again.
  std::raise(signal);
  SetAction(signal, OnStop, nullptr);
  OnContinue(SIGCONT);
  errno = savedErrno;
}

}  // namespace

void RememberOriginal(int fd, const termios& original) {
  shared.fd = fd;
  shared.original = original;
  shared.haveOriginal = 1;
}

void Apply(const termios& modes) {
  const std::size_t spare = shared.appliedIndex == 0 ? 1 : 0;
  shared.applied[spare] = modes;
  shared.appliedIndex = static_cast<std::sig_atomic_t>(spare);
  SetModes(modes);
}

void RestoreOriginal() {
  if (!shared.haveOriginal || !shared.modesChanged) return;
  Apply(shared.original);
}

bool InForeground() {
  return OwnsTerminal();
}

bool OutputInForeground() {
  return OutputInFront();
}

void PrepareResetSequence(std::string_view bytes) {
  const std::size_t spare = shared.resetIndex == 0 ? 1 : 0;
  const std::size_t length = std::min(bytes.size(), kResetCapacity);
  std::memcpy(shared.reset[spare].data(), bytes.data(), length);
  shared.resetLength[spare] = length;
  shared.resetIndex = static_cast<std::sig_atomic_t>(spare);
}

void InstallSignalHandlers(bool watchSize) {
  for (Handler& handler : handlers) {
    if (handler.installed || (handler.signal == SIGWINCH && !watchSize)) continue;
    struct sigaction previous {};
    sigaction(handler.signal, nullptr, &previous);
    // A signal the caller chose to ignore (a job started with nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    SetAction(handler.signal, handler.action, &handler.previous);
    handler.installed = true;
  }
}

void RemoveSignalHandlers() {
  for (Handler& handler : handlers) {
    if (!handler.installed) continue;
    sigaction(handler.signal, &handler.previous, nullptr);
    handler.installed = false;
  }
  shared.resetIndex = -1;
  shared.haveOriginal = 0;
  shared.appliedIndex = -1;
  shared.modesChanged = 0;
}

bool TakeRepaintRequest() {
  if (!shared.repaintRequested) return false;
  shared.repaintRequested = 0;
  return true;
}

StopHeld::StopHeld() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &stop, &previous_);
}

StopHeld::~StopHeld() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform::terminal_modes
