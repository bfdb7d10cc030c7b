#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

// Runs a program as a test's child without a shell: the arguments reach it as they are, so no
// quoting can go wrong. Standard output and error are captured in memory files (regular files,
// as a redirection to a file gives) unless the test hands over descriptors of its own. The child
// gets every signal at its default, as a sysop's shell leaves them, and writes no core file.
struct ProgramLaunch {
  std::vector<std::string> arguments{};  // after the program's name
  // Empty: the built program (for the unprivileged user, its copy that the user may run).
  std::string program{};
  std::filesystem::path folder{};  // where it runs; empty: the test's current directory
  std::string input{};             // standard input; empty: /dev/null
  bool unprivileged = false;       // as the unprivileged user (see unprivileged_user.h)
  int out = -1;                    // a descriptor of the test's for standard output
  int err = -1;                    // a descriptor of the test's for standard error
};

// A script run by bash, with the arguments as $1, $2 and so on: for tests that need a shell
// (pipelines, limits set with ulimit).
ProgramLaunch ShellScript(const std::string& script, const std::vector<std::string>& arguments);

struct ProgramExit {
  int code = -1;    // the exit code, or -1 when a signal ended the run
  int signal = 0;   // the signal that ended it
  std::string out;  // what it wrote on standard output and error, where captured
  std::string err;
};

// A started run; one not waited for is killed at the end.
class RunningProgram {
 public:
  explicit RunningProgram(const ProgramLaunch& launch);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }
  ProgramExit Wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;  // the capturing memory files, or -1
  int err_ = -1;
};

// Starts the run and waits for its end.
ProgramExit RunToEnd(const ProgramLaunch& launch);

}  // namespace testkit
