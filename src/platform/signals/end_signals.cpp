#include "platform/signals/end_signals.h"

#include <array>
#include <csignal>

#include "platform/signals/temp_file_registry.h"

namespace platform::end_signals {
namespace {

// Ending signals come from outside and may be held back while a file is rewritten in place; a
// crash comes from the program itself and is never held back.
enum class Kind { kEnding, kCrash };

struct Ending {
  int signal;
  Kind kind;
  bool installed = false;
  struct sigaction previous {};
};

std::array<Ending, 19> endings{{
    {SIGHUP, Kind::kEnding},  {SIGINT, Kind::kEnding},    {SIGQUIT, Kind::kEnding},
    {SIGTERM, Kind::kEnding}, {SIGPIPE, Kind::kEnding},   {SIGALRM, Kind::kEnding},
    {SIGUSR1, Kind::kEnding}, {SIGUSR2, Kind::kEnding},   {SIGXCPU, Kind::kEnding},
    {SIGXFSZ, Kind::kEnding}, {SIGVTALRM, Kind::kEnding}, {SIGPROF, Kind::kEnding},
    {SIGSEGV, Kind::kCrash},  {SIGBUS, Kind::kCrash},     {SIGFPE, Kind::kCrash},
    {SIGILL, Kind::kCrash},   {SIGABRT, Kind::kCrash},    {SIGTRAP, Kind::kCrash},
    {SIGSYS, Kind::kCrash},
}};

void (*volatile restoreHook)() = nullptr;

void OnEndSignal(int signal) {
  if (void (*hook)() = restoreHook) hook();
  RemoveRegisteredTempFiles();
  // The default action, delivered as soon as the signal is unblocked: the program ends as the
  // signal would have ended it (a crash with its core dump).
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

}  // namespace

sigset_t EndingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const Ending& ending : endings) {
    if (ending.kind == Kind::kEnding) sigaddset(&set, ending.signal);
  }
  return set;
}

void Install() {
  struct sigaction handler {};
  // While one handler cleans up, no other ending signal cuts in.
  handler.sa_mask = EndingSet();
  for (Ending& ending : endings) {
    if (ending.installed) continue;
    sigaction(ending.signal, nullptr, &ending.previous);
    if (ending.previous.sa_handler == SIG_IGN) continue;
    handler.sa_handler = (ending.signal == SIGXFSZ) ? SIG_IGN : OnEndSignal;
    sigaction(ending.signal, &handler, nullptr);
    ending.installed = true;
  }
}

void Remove() {
  for (Ending& ending : endings) {
    if (!ending.installed) continue;
    sigaction(ending.signal, &ending.previous, nullptr);
    ending.installed = false;
  }
}

void SetRestoreHook(void (*hook)()) {
  restoreHook = hook;
}

}  // namespace platform::end_signals
