#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

// The terminal's modes and the signals that must put them back. The state here is shared with
// the signal handlers, so it lives in fixed storage that they can read without allocating.
namespace platform::terminal_modes {

// The settings found at start, to be given back at every end, and the descriptor they belong to.
void RememberOriginal(int fd, const termios& original);
// Sets the modes (type-ahead is kept); they are set again when the program continues after a
// stop. A process in the background never touches the terminal's modes: they are only noted,
// and set once it is continued in the foreground.
void Apply(const termios& modes);
// Gives back the settings found at start, if the program changed them.
void RestoreOriginal();
// True when the program's process group is the terminal's foreground group.
bool InForeground();
// The same for the terminal on standard output: only then may the program draw on it.
bool OutputInForeground();
// The bytes that a signal handler writes to the terminal before the program ends or stops.
void PrepareResetSequence(std::string_view bytes);

// Async-signal-safe: the terminal's modes as found at start (if the program changed them and
// owns the terminal), then, in the foreground only, the reset bytes (autowrap, default colours, the
// default cursor style and a visible cursor). The handlers of the signals that end the program call
// it (see end_signals.h), and so does the stop handler.
void RestoreFromSignal();

// SIGTSTP restores the terminal before the stop and SIGCONT sets the modes again and asks for a
// repaint. With watchSize, SIGWINCH asks for a repaint.
void InstallSignalHandlers(bool watchSize);
void RemoveSignalHandlers();

// True once after a resize or a continue: the whole screen must be drawn again.
bool TakeRepaintRequest();

// Holds a stop from outside (SIGTSTP) while it lives; one that comes meanwhile is taken when it
// ends. A look at the foreground and the drawing that follows it hold it together: a process
// stopped between them and continued in the background would draw over the job in front.
class StopHeld {
 public:
  StopHeld();
  ~StopHeld();
  StopHeld(const StopHeld&) = delete;
  StopHeld& operator=(const StopHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace platform::terminal_modes
