#include "platform/end_signals.h"

#include <array>
#include <csignal>

#include "platform/temp_file_registry.h"

namespace platform::end_signals {
namespace {

struct Ending {
  int signal;
  bool installed = false;
  struct sigaction previous {};
};

std::array<Ending, 12> endings{{
    {SIGHUP},
    {SIGINT},
    {SIGQUIT},
    {SIGTERM},
    {SIGPIPE},
    {SIGALRM},
    {SIGUSR1},
    {SIGUSR2},
    {SIGXCPU},
    {SIGXFSZ},
    {SIGVTALRM},
    {SIGPROF},
}};

void (*volatile restoreHook)() = nullptr;

void OnEndSignal(int signal) {
  if (void (*hook)() = restoreHook) hook();
  RemoveRegisteredTempFiles();
  // The default action, delivered as soon as the signal is unblocked: the program ends as the
  // signal would have ended it.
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

void Install() {
  struct sigaction handler {};
  sigemptyset(&handler.sa_mask);
  // While one handler cleans up, no other ending signal cuts in.
  for (const Ending& ending : endings) sigaddset(&handler.sa_mask, ending.signal);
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
