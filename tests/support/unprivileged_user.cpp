/*
 * Runs test code in a forked child that gives up root for user and group 65534, so the test
 * process keeps its own identity. RunAsUser does the forking: the report comes back through a pipe
 * and the result as the child's exit code. The check and the probe for file modes are built on it.
 * Without root nothing is switched, and the child runs as the same user.
 */
#include "unprivileged_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testkit::unprivileged {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

bool SwitchesUser() {
  return geteuid() == 0;
}

// Whether a file made read-only refuses writing for this process; the child's exit code tells
// what stood in the way.
enum Probe { kBound = 0, kNoSwitch = 2, kNoTemporaryFolder = 3, kModesOverridden = 4 };

// Makes a file read-only and then tries to open it for writing; if that succeeds, file modes do
// not bind this user.
int ProbeModes() {
  if (!BecomeUser()) return kNoSwitch;
  std::string pattern = (fs::temp_directory_path() / "tidewell-modes-XXXXXX").string();
  const int made = mkstemp(pattern.data());
  if (made < 0) return kNoTemporaryFolder;
  fchmod(made, 0444);
  close(made);
  const int opened = open(pattern.c_str(), O_WRONLY);
  // Removed before the result is looked at, so neither outcome leaves the file behind.
  unlink(pattern.c_str());
  if (opened >= 0) {
    close(opened);
    return kModesOverridden;
  }
  return kBound;
}

// A copy of the built program in a folder open to everyone, removed when the tests end.
class ProgramCopy {
 public:
  ProgramCopy() {
    std::string pattern = (fs::temp_directory_path() / "tidewell-program-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a program folder");
    folder_ = pattern;
    // mkdtemp gives access to the owner alone; others need read and search permission here to
    // reach the program.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    path_ = (folder_ / fs::path(TIDEWELL_BINARY).filename()).string();
    fs::copy_file(TIDEWELL_BINARY, path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~ProgramCopy() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  const std::string& Path() const { return path_; }

 private:
  fs::path folder_;
  std::string path_;
};

}  // namespace

bool BecomeUser() {
  if (!SwitchesUser()) return true;
  // The order matters: setgroups and setgid need the privilege that setuid gives up. Root's
  // supplementary groups must go too, or they could still grant access.
  return setgroups(0, nullptr) == 0 && setgid(kGroup) == 0 && setuid(kUser) == 0;
}

std::string WhyModesDoNotBind() {
  switch (RunAsUser([](std::string&) { return ProbeModes(); }).exitCode) {
    case kBound:
      return "";
    case kNoSwitch:
      return "root here may not switch to user 65534, and root is not bound by file modes";
    case kNoTemporaryFolder:
      return "the unprivileged user cannot write in the temporary folder " +
             fs::temp_directory_path().string();
    case kModesOverridden:
      return "this user may write a read-only file (it holds CAP_DAC_OVERRIDE), so file modes "
             "cannot refuse it";
    default:
      return "the probe for file modes did not finish";
  }
}

void GiveToUser(const fs::path& path) {
  if (SwitchesUser() && chown(path.c_str(), kUser, kGroup) != 0) {
    throw std::runtime_error("cannot give " + path.string() + " to user 65534");
  }
}

ChildOutcome RunAsUser(const std::function<int(std::string& report)>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {-1, "fork failed"};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    std::string report;
    // The body does not run when the switch fails; 125 is reported instead.
    const int code = BecomeUser() ? body(report) : 125;
    (void)!write(pipeEnds[1], report.data(), report.size());
    // _exit skips the exit handlers and static destructors inherited from the test process; one of
    // them would delete the program copy that the parent still uses.
    _exit(code);
  }
  // While the parent held its own write end open, read would never see the end of the pipe and the
  // loop would hang.
  close(pipeEnds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    outcome.report.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, so a report larger than the pipe holds cannot block
  // the child for good. A child killed by a signal leaves exitCode at -1.
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exitCode = WEXITSTATUS(status);
  }
  return outcome;
}

bool Check(const std::function<bool()>& check) {
  // Only exit code 0 counts as true, so a failed fork, a failed switch or a crash reads as false.
  return RunAsUser([&](std::string&) { return check() ? 0 : 1; }).exitCode == 0;
}

const std::string& Program() {
  if (!SwitchesUser()) {
    static const std::string built = TIDEWELL_BINARY;
    return built;
  }
  static const ProgramCopy copy;
  return copy.Path();
}

}  // namespace testkit::unprivileged
