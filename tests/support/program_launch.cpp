/*
 * Runs a child by fork and execv, its output going to memory files that the parent reads once the
 * child has ended. The constructor builds argv, the capture files and the input before the fork,
 * so the child only has to put them in place. Wait reaps the child first and reads the captures
 * after; a run destroyed without Wait is killed and reaped instead.
 */
#include "program_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "unprivileged_user.h"

namespace testkit {

namespace {

int MemoryFile(const char* name) {
  // Close-on-exec keeps this descriptor out of the program; the copies that dup2 makes lack the
  // flag and stay open.
  const int descriptor = memfd_create(name, MFD_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error("cannot make a memory file");
  return descriptor;
}

std::string ReadFromStart(int descriptor) {
  std::string bytes;
  char buffer[65536];
  off_t at = 0;
  // The child's writes moved the file offset it shares with this descriptor, so pread names its
  // own position, from 0.
  for (ssize_t got; (got = pread(descriptor, buffer, sizeof buffer, at)) > 0; at += got) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Standard input: /dev/null, or a memory file that holds the input.
int InputFor(const std::string& input) {
  if (input.empty()) return open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int descriptor = MemoryFile("input");
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t written = write(descriptor, input.data() + done, input.size() - done);
    if (written <= 0) throw std::runtime_error("cannot write the standard input");
    done += static_cast<std::size_t>(written);
  }
  // The child shares this offset; left at the end, its first read would find no input.
  lseek(descriptor, 0, SEEK_SET);
  return descriptor;
}

// In the child: only calls that are safe after fork, then the program or exit code 125 to 127.
[[noreturn]] void BecomeTheRun(const ProgramLaunch& launch, const std::string& program, int input,
                               int out, int err, const std::vector<char*>& argv) {
  if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
      dup2(err, STDERR_FILENO) < 0) {
    _exit(126);
  }
  // execv keeps ignored signals ignored, so each is reset before it.
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (launch.unprivileged && !unprivileged::BecomeUser()) _exit(125);
  if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(127);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ProgramLaunch ShellScript(const std::string& script, const std::vector<std::string>& arguments) {
  ProgramLaunch launch;
  launch.program = "/bin/bash";
  // After -c and the script, bash takes the next word as $0; the filler "bash" makes the first
  // argument $1.
  launch.arguments = {"-c", script, "bash"};
  launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
  return launch;
}

RunningProgram::RunningProgram(const ProgramLaunch& launch) {
  std::string program = launch.program;
  if (program.empty()) program = launch.unprivileged ? unprivileged::Program() : TIDEWELL_BINARY;
  std::vector<char*> argv{program.data()};
  // argv points into these copies and into program, so both stay unchanged until the fork.
  std::vector<std::string> arguments = launch.arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  if (launch.out < 0) out_ = MemoryFile("stdout");
  if (launch.err < 0) err_ = MemoryFile("stderr");
  const int input = InputFor(launch.input);
  pid_ = fork();
  if (pid_ == 0) {
    BecomeTheRun(launch, program, input, launch.out >= 0 ? launch.out : out_,
                 launch.err >= 0 ? launch.err : err_, argv);
  }
  if (input >= 0) close(input);
  if (pid_ < 0) throw std::runtime_error("cannot start a child process");
}

RunningProgram::~RunningProgram() {
  // A pid of -1 must not reach kill, which would signal every process it may.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int descriptor : {out_, err_}) {
    if (descriptor >= 0) close(descriptor);
  }
}

ProgramExit RunningProgram::Wait() {
  ProgramExit result;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  // Marks the child as reaped, so the destructor cannot kill a process that later got the same
  // number.
  pid_ = -1;
  if (out_ >= 0) result.out = ReadFromStart(out_);
  if (err_ >= 0) result.err = ReadFromStart(err_);
  return result;
}

ProgramExit RunToEnd(const ProgramLaunch& launch) {
  return RunningProgram(launch).Wait();
}

}  // namespace testkit
