// What a board keeps is never lost: names that are the run's own files, screens written into
// their old files on a full disk or under a signal, bind-mounted screens, ACLs and extended
// attributes, pipes in place of files, lost standard output and two runs at once. Each case runs
// the built program and checks the bytes, the files' identity and what is left in the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board_folder.h"
#include "golden_file.h"
#include "same_bytes.h"
#include "unprivileged_user.h"

namespace {

using testkit::BoardFolder;
using testkit::InodeOf;
using testkit::kSubjectNews;
using testkit::ProgramExit;
using testkit::ProgramLaunch;
using testkit::ReadBytes;
using testkit::RunningProgram;
using testkit::RunToEnd;
using testkit::SameBytes;
using testkit::ShellScript;
using testkit::SubjectAnsiScreen;
using testkit::SubjectAsciiScreen;
using testkit::WriteBytes;
namespace unprivileged = testkit::unprivileged;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
// The output of a shell command, or empty when it fails.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[512];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  return pclose(pipe) == 0 ? output : std::string();
}

// A small file system of its own in the folder, unmounted at the end; nothing when this test
// may not mount.
class Mount {
 public:
  Mount(const fs::path& where, const char* type, const char* options, const char* source = "none",
        unsigned long flags = 0)
      : where_(where) {
    mounted_ = mount(source, where.c_str(), type, flags, options) == 0;
  }
  ~Mount() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  explicit operator bool() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// A screen, the configuration, the news or the log under another spelling: CREATE refuses the
// configuration before anything is written, naming both roles.
TEST(BoardFiles, NamesThatAreTheRunsOwnFilesAreRefused) {
  struct Case {
    const char* what;
    const char* ansi;
    const char* ascii;
    const char* log;
    const char* named;                  // the report's text in the brackets
    const char* linkAsciiTo = nullptr;  // the ASCII screen made a hard link of this file first
  };
  for (const Case& c : {
           Case{"ANSI screen is the news", "Tidewell.txt", "news.asc", "",
                "Tidewell.txt is the news file"},
           Case{"a new name found as the news by a later run", "TIDEWELL.TXT", "news.asc", "",
                "TIDEWELL.TXT is the news file"},
           Case{"ASCII screen is the configuration", "news.ans", "./Tidewell.cfg", "",
                "./Tidewell.cfg is the configuration file"},
           Case{"both screens one file under two spellings", "news.ans", "./news.ans", "",
                "./news.ans is the ANSI screen"},
           Case{"both screens one new file", "new.ans", "../board/new.ans", "",
                "../board/new.ans is the ANSI screen"},
           Case{"a hard link of the ANSI screen", "news.ans", "bbs.asc", "",
                "bbs.asc is the ANSI screen", "news.ans"},
           Case{"the log is the news", "news.ans", "news.asc", "tidewell.txt",
                "tidewell.txt is the news file"},
           Case{"the log is a screen", "news.ans", "news.asc", "./news.asc",
                "./news.asc is the ASCII screen"},
       }) {
    SCOPED_TRACE(c.what);
    BoardFolder scratch;
    scratch.Configure("10", "13", c.ansi, c.ascii, c.log);
    const std::string config = scratch.Read("Tidewell.cfg");
    scratch.Write("Tidewell.txt", kSubjectNews);
    scratch.Write("news.ans", "old ansi");
    if (c.linkAsciiTo != nullptr) fs::create_hard_link(scratch / c.linkAsciiTo, scratch / c.ascii);
    const Names before = scratch.Names();
    const ProgramExit run = scratch.Run({"CREATE"});
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(run.err, "Runtime error 5: access denied (" + std::string(c.named) + ")\n");
    EXPECT_EQ(scratch.Read("Tidewell.txt"), kSubjectNews);
    EXPECT_EQ(scratch.Read("Tidewell.cfg"), config);
    EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
    EXPECT_EQ(scratch.Names(), before);
  }
  {
    SCOPED_TRACE("streams and devices are never the same file");
    BoardFolder scratch;
    scratch.Configure("10", "13", "/dev/null", "/dev/null", "/dev/null");
    scratch.Write("Tidewell.txt", kSubjectNews);
    EXPECT_EQ(scratch.Run({"CREATE"}).code, 0);
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt"}));
  }
}

// CHECK and VIEW go on with a log that is one of the run's files, so that the sysop can mend it:
// the log is off for the run, said in one line on standard error, and the file is not touched.
TEST(BoardFiles, ALogThatIsARunsFileIsOffForTheOtherCommands) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc", "Tidewell.txt");
  scratch.Write("Tidewell.txt", kSubjectNews);
  const ProgramExit run = scratch.Run({"CHECK"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "tidewell: the activity log is off for this run (Tidewell.txt is the news file)\n");
  EXPECT_NE(run.out.find("Tidewell.cfg:5:1: "), std::string::npos) << run.out;
  EXPECT_EQ(scratch.Read("Tidewell.txt"), kSubjectNews);
}

// A screen with another name (a hard link) is written into its old file. When the disk cannot
// take both new screens, neither changes: the room for both is taken before the first byte.
TEST(BoardFiles, AFullDiskLeavesBothScreensWrittenInPlaceWhole) {
  BoardFolder scratch;
  const fs::path disk = scratch.Root() / "disk";
  fs::create_directory(disk);
  const Mount tmpfs(disk, "tmpfs", "size=8m");
  if (!tmpfs) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  // Sizes of the new screens, from a run in the roomy board folder.
  const std::string news = testkit::ManyBlocks(300);
  scratch.Configure("10", "13", "news.ans", "news.asc", "");
  scratch.Write("Tidewell.txt", news);
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const std::uintmax_t ansiSize = fs::file_size(scratch / "news.ans");
  const std::uintmax_t asciiSize = fs::file_size(scratch / "news.asc");

  fs::copy_file(scratch / "Tidewell.cfg", disk / "Tidewell.cfg");
  WriteBytes(disk / "Tidewell.txt", news);
  WriteBytes(disk / "news.ans", "old ansi");
  WriteBytes(disk / "news.asc", "old ascii");
  fs::create_hard_link(disk / "news.ans", disk / "bbs.ans");
  fs::create_hard_link(disk / "news.asc", disk / "bbs.asc");
  // Room for both temporary files and the ANSI screen's new bytes, not for the ASCII one's too.
  struct statvfs space {};
  ASSERT_EQ(statvfs(disk.c_str(), &space), 0);
  const std::uintmax_t free = space.f_bavail * space.f_frsize;
  const std::uintmax_t left = 2 * ansiSize + asciiSize + asciiSize / 2;
  ASSERT_GT(free, left);
  const int filler = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(posix_fallocate(filler, 0, static_cast<off_t>(free - left)), 0);
  close(filler);

  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = disk});
  EXPECT_EQ(run.code, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error (news.asc)\n");
  EXPECT_EQ(ReadBytes(disk / "bbs.ans"), "old ansi");
  EXPECT_EQ(ReadBytes(disk / "bbs.asc"), "old ascii");
  // The room taken for the ANSI screen is given back.
  fs::remove(disk / "filler");
  ASSERT_EQ(statvfs(disk.c_str(), &space), 0);
  EXPECT_GT(space.f_bavail * space.f_frsize, free - asciiSize / 2);
  EXPECT_EQ(RunToEnd({.arguments = {"CREATE"}, .folder = disk}).code, 0);
  EXPECT_EQ(fs::file_size(disk / "bbs.ans"), ansiSize);
  EXPECT_EQ(fs::hard_link_count(disk / "bbs.asc"), 2u);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (Names{"Tidewell.cfg", "Tidewell.txt", "bbs.ans", "bbs.asc", "news.ans", "news.asc"}));
}

// An ending signal while a large screen is written into its old file waits for the copy: the
// file is the whole new screen, never a mix, and the run still ends by the signal.
TEST(BoardFiles, ASignalDuringAnInPlaceCopyWaitsForTheWholeScreen) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "", "");
  const std::string news = testkit::ManyBlocks(40000);
  scratch.Write("Tidewell.txt", news);
  ASSERT_EQ(scratch.Run({"CREATE", "-NOASC"}).code, 0);
  const std::string whole = scratch.Read("news.ans");
  scratch.Write("news.ans", std::string(64, 'o'));
  fs::create_hard_link(scratch / "news.ans", scratch / "bbs.ans");
  RunningProgram run({.arguments = {"CREATE", "-NOASC"}, .folder = scratch.Path()});
  // The copy has begun when the old file's first bytes change.
  bool copying = false;
  for (int tries = 0; tries < 200000 && !copying; ++tries) {
    const int file = open((scratch / "news.ans").c_str(), O_RDONLY);
    char first = 'o';
    copying = pread(file, &first, 1, 0) == 1 && first != 'o';
    close(file);
  }
  kill(run.Pid(), SIGTERM);
  const ProgramExit exit = run.Wait();
  ASSERT_TRUE(copying) << "the copy was not seen";
  EXPECT_TRUE(exit.signal == SIGTERM || exit.code == 0) << exit.code;
  EXPECT_TRUE(SameBytes(scratch.Read("bbs.ans"), whole));
  EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "bbs.ans", "news.ans"}));
}

// A screen bind-mounted over its name (a container's volume): the rename is refused by the
// system, so the screen is written into the file itself, and the run succeeds.
TEST(BoardFiles, ABindMountedScreenIsWrittenInPlace) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc", "");
  scratch.Write("Tidewell.txt", kSubjectNews);
  scratch.Write("news.ans", "placeholder");
  const fs::path volume = scratch.Root() / "volume.ans";
  WriteBytes(volume, "old ansi");
  const Mount bind(scratch / "news.ans", nullptr, nullptr, volume.c_str(), MS_BIND);
  if (!bind) GTEST_SKIP() << "cannot bind-mount a file here (needs root)";
  const ProgramExit run = scratch.Run({"CREATE"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadBytes(volume), SubjectAnsiScreen());
  EXPECT_EQ(scratch.Read("news.asc"), SubjectAsciiScreen());
  EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
}

// A replaced screen keeps its ACL and extended attributes exactly (the BBS user's entry, and the
// mode that the ACL's mask gives), and takes no ACL from the folder's default ACL.
TEST(BoardFiles, AclsAndAttributesStayWithAReplacedScreen) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc", "");
  scratch.Write("Tidewell.txt", kSubjectNews);
  scratch.Write("news.ans", "old ansi");
  scratch.Write("news.asc", "old ascii");
  const std::string ansi = (scratch / "news.ans").string();
  if (std::system(("setfacl -m u:nobody:rw '" + ansi + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this file system takes no ACLs (or setfacl is missing)";
  }
  const bool attributes =
      std::system(("setfattr -n user.board -v node1 '" + ansi + "' 2>/dev/null").c_str()) == 0;
  ASSERT_EQ(std::system(("setfacl -d -m u:nobody:r '" + scratch.Path().string() + "'").c_str()), 0);
  const std::string acl = CommandOutput("getfacl -c '" + ansi + "'");
  const std::string attribute = CommandOutput("getfattr -d '" + ansi + "'");
  struct stat before {};
  ASSERT_EQ(stat(ansi.c_str(), &before), 0);

  EXPECT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
  EXPECT_EQ(CommandOutput("getfacl -c '" + ansi + "'"), acl);
  if (attributes) {
    EXPECT_EQ(CommandOutput("getfattr -d '" + ansi + "'"), attribute);
  }
  // Copied exactly, so the new screen took the old one's place by a rename.
  EXPECT_NE(InodeOf(ansi), before.st_ino);
  struct stat after {};
  ASSERT_EQ(stat(ansi.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // The ASCII screen had no ACL, and gets none from the folder's default.
  EXPECT_EQ(
      CommandOutput("getfacl -c '" + (scratch / "news.asc").string() + "'").find("user:nobody"),
      std::string::npos);
  EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
}

// A pipe without a reader as the log holds no run (the line is lost), and a pipe as the
// configuration is no configuration: CREATE shows its window and ends with 5, CHECK says so.
TEST(BoardFiles, PipesNeverHoldARun) {
  {
    SCOPED_TRACE("the log a pipe without a reader");
    BoardFolder scratch;
    scratch.Configure("10", "13", "news.ans", "news.asc", "news.log");
    scratch.Write("Tidewell.txt", kSubjectNews);
    ASSERT_EQ(mkfifo((scratch / "news.log").c_str(), 0600), 0);
    for (const char* command : {"CREATE", "CHECK"}) {
      ProgramLaunch launch = ShellScript("timeout 20 \"$1\" \"$2\"", {TIDEWELL_BINARY, command});
      launch.folder = scratch.Path();
      EXPECT_NE(RunToEnd(launch).code, 124) << command << " waited for the log's reader";
    }
    EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
  }
  {
    SCOPED_TRACE("the configuration a pipe");
    BoardFolder scratch;
    scratch.Write("Tidewell.txt", kSubjectNews);
    ASSERT_EQ(mkfifo((scratch / "Tidewell.cfg").c_str(), 0600), 0);
    ProgramLaunch create = ShellScript("timeout 20 \"$1\" CREATE", {TIDEWELL_BINARY});
    create.folder = scratch.Path();
    const ProgramExit created = RunToEnd(create);
    EXPECT_EQ(created.code, 5);
    EXPECT_EQ(created.out, "\u25A0 Can't find configuration file ! \u25A0\n");
    ProgramLaunch check = ShellScript("timeout 20 \"$1\" CHECK", {TIDEWELL_BINARY});
    check.folder = scratch.Path();
    const ProgramExit checked = RunToEnd(check);
    EXPECT_EQ(checked.code, 5);
    EXPECT_NE(checked.out.find("Tidewell.cfg:1:1: not a regular file"), std::string::npos)
        << checked.out;
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt"}));
  }
}

// Output that standard output does not take is a failure, as for a screen sent there.
TEST(BoardFiles, LostStandardOutputIsADiskWriteError) {
  struct Case {
    const char* what;
    const char* script;  // $1 is the program
  };
  for (const Case& c : {
           Case{"CHECK to a full disk", "\"$1\" CHECK >/dev/full"},
           Case{"CHECK with its output closed", "\"$1\" CHECK >&-"},
           Case{"--version to a full disk", "\"$1\" --version >/dev/full"},
           Case{"CREATE's lines to a full disk", "\"$1\" CREATE >/dev/full"},
           Case{"the help screen to a full disk", "\"$1\" help >/dev/full"},
       }) {
    SCOPED_TRACE(c.what);
    BoardFolder scratch;
    scratch.Configure("99", "13", "news.ans", "news.asc", "");  // a finding for CHECK
    scratch.Write("Tidewell.txt", kSubjectNews);
    ProgramLaunch launch = ShellScript(c.script, {TIDEWELL_BINARY});
    launch.folder = scratch.Path();
    const ProgramExit run = RunToEnd(launch);
    EXPECT_EQ(run.code, 101);
    EXPECT_EQ(run.err, "Runtime error 101: disk write error (standard output)\n");
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt"}));
  }
}

// Two CREATE runs in one folder take turns: the second waits, touching nothing, until the
// first (held here on its news, a pipe) has written both screens.
TEST(BoardFiles, ASecondRunWaitsForTheFirst) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc", "");
  const fs::path fifo = scratch / "Tidewell.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  RunningProgram first({.arguments = {"CREATE"}, .folder = scratch.Path()});
  // Kept from the second run, so that closing it ends the first run's news.
  const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  WriteBytes(scratch.Root() / "news", kSubjectNews);
  fs::rename(scratch.Root() / "news", fifo);  // the second run reads a plain file
  const fs::path outPath = scratch.Root() / "second.out";
  WriteBytes(outPath, "");
  const int out = open(outPath.c_str(), O_WRONLY);
  RunningProgram second({.arguments = {"CREATE"}, .folder = scratch.Path(), .out = out});
  bool waiting = false;
  for (int tries = 0; tries < 1000 && !waiting; ++tries) {
    waiting = ReadBytes(outPath).find("Waiting for another run") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(waiting) << ReadBytes(outPath);
  EXPECT_FALSE(fs::exists(scratch / "news.ans"));
  ASSERT_EQ(write(writer, kSubjectNews.data(), kSubjectNews.size()),
            static_cast<ssize_t>(kSubjectNews.size()));
  close(writer);
  EXPECT_EQ(first.Wait().code, 0);
  EXPECT_EQ(second.Wait().code, 0);
  close(out);
  EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
  EXPECT_EQ(scratch.Read("news.asc"), SubjectAsciiScreen());
}

// A name the system cannot take keeps its DOS number and says the real cause.
TEST(BoardFiles, ANameTooLongSaysSo) {
  BoardFolder scratch;
  // 130 characters in the editor, 260 bytes once in UTF-8: more than a name may have.
  scratch.Configure("10", "13", std::string(130, '\x82'), "news.asc", "");
  scratch.Write("Tidewell.txt", kSubjectNews);
  std::string name;
  for (int i = 0; i < 130; ++i) name += "\xC3\xA9";
  const ProgramExit run = scratch.Run({"CREATE"});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.err, "Runtime error 3: path not found (" + name + ": name too long)\n");
  EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt"}));
}

// A screen in a folder this user may not write is made in $TMPDIR and copied in place; with
// $TMPDIR gone the run stops before the screen changes, and says which folder is missing.
TEST(BoardFiles, AMissingTemporaryFolderSaysSo) {
  SKIP_UNLESS_MODES_BIND();
  BoardFolder scratch;
  scratch.Configure("10", "13", "shut/NEWS.ANS", "", "");
  scratch.Write("Tidewell.txt", kSubjectNews);
  fs::create_directory(scratch / "shut");
  scratch.Write("shut/NEWS.ANS", "old");
  for (const char* name : {"Tidewell.cfg", "Tidewell.txt", "shut/NEWS.ANS", "shut", ""}) {
    unprivileged::GiveToUser(scratch / name);
  }
  fs::permissions(scratch / "shut", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string missing = (scratch / "no-such-folder").string();
  ProgramLaunch launch =
      ShellScript("TMPDIR=\"$2\" exec \"$1\" CREATE", {unprivileged::Program(), missing});
  launch.folder = scratch.Path();
  launch.unprivileged = true;
  const ProgramExit run = RunToEnd(launch);
  fs::permissions(scratch / "shut", fs::perms::owner_all);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.err, "Runtime error 3: path not found (shut/NEWS.ANS: temporary folder " + missing +
                         " not found)\n");
  EXPECT_EQ(scratch.Read("shut/NEWS.ANS"), "old");
  EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "shut"}));
}

}  // namespace
