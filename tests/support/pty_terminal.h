#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vterm_screen.h"

namespace testkit {

// A program run in a pseudo-terminal whose output goes to a VtermScreen, so that a test can read
// the screen cell by cell as a user would see it.
class PtyTerminal : public VtermScreen {
 public:
  explicit PtyTerminal(int columns = 80, int rows = 25);
  ~PtyTerminal();  // kills the program if it still runs
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts the program (argv[0] is its path) in the directory, without core files, with an
  // environment of PATH,
  // HOME, LANG=C.UTF-8, TERM=xterm-256color and the extra "NAME=value" entries (which win).
  // Throws std::runtime_error when the pseudo-terminal cannot be made.
  void Start(const std::vector<std::string>& argv, const std::string& workingDirectory,
             const std::vector<std::string>& extraEnvironment = {});

  // Types bytes, as a terminal sends them for keys ("\x1b[A" is Up).
  void SendKeys(std::string_view bytes);
  // Changes the terminal's size; the program gets SIGWINCH.
  void Resize(int columns, int rows);

  // Reads the program's output until the predicate holds (true), or the program has exited and
  // its output is read, or the time is up (then the predicate's last answer).
  bool WaitUntil(const std::function<bool(const PtyTerminal&)>& predicate,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForText(std::string_view utf8,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits for the program to end and reads all its output; false on timeout.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  bool Exited() const { return exited_; }
  // The exit code, or 128 + the signal number when a signal ended the program.
  int ExitStatus() const { return exitStatus_; }
  // The modes of the pseudo-terminal as they were set before the start, and as they are now
  // (after the end: as the program left them).
  const termios& ModesAtStart() const { return modesAtStart_; }
  termios CurrentModes() const;
  // Everything the program wrote, as raw bytes.
  const std::string& Output() const { return output_; }
  pid_t Pid() const { return pid_; }

 private:
  // Reads what comes within the wait: the number of bytes, 0 for none, -1 when nothing more
  // will come.
  long Pump(int waitMilliseconds);
  void Reap(bool block);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  bool outputEnded_ = false;
  int exitStatus_ = -1;
  termios modesAtStart_{};
  std::string output_;
};

// Compares the settings that matter of two sets of terminal modes (flags and control
// characters) and describes the differences; empty when they are the same.
std::string ModesDifference(const termios& before, const termios& after);

}  // namespace testkit
