// Names in a folder that others may write: links planted by another user are refused, named
// pipes never hold a run, and names that differ only in letter case are one file. Run as root
// (as the nightly CREATE is), a link is made another user's with lchown; the cases that need
// that skip for a normal user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board_folder.h"
#include "golden_file.h"

namespace {

using testkit::BoardFolder;
using testkit::IsRoot;
using testkit::kSubjectNews;
using testkit::ProgramExit;
using testkit::RunningProgram;
using testkit::SubjectAnsiScreen;
using testkit::SubjectAsciiScreen;
using testkit::WriteBytes;
namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;
constexpr auto kRunLimit = std::chrono::seconds(60);

const std::string kSecret = "root:secret:1:2:3\n";
// Waits for the run, killing it once the limit is past: a run that hangs fails the test instead
// of holding it.
ProgramExit WaitBounded(RunningProgram& run) {
  std::atomic<bool> ended{false};
  const pid_t pid = run.Pid();
  std::thread watchdog([&ended, pid] {
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) kill(pid, SIGKILL);
  });
  ProgramExit exit = run.Wait();
  ended = true;
  watchdog.join();
  return exit;
}

ProgramExit RunBounded(const BoardFolder& board, const std::vector<std::string>& arguments) {
  RunningProgram run({.arguments = arguments, .folder = board.Path()});
  return WaitBounded(run);
}

// A symbolic link made another user's, as a member of the BBS group would have made it.
void OtherUsersLink(const fs::path& link, const fs::path& target, uid_t owner = kOtherUser) {
  fs::create_symlink(target, link);
  ASSERT_EQ(lchown(link.c_str(), owner, owner), 0) << link;
}

uid_t Owner(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_uid;
}

// The board with its folder open to the group, as boards keep it, and a file of root's outside
// it that a planted link points to.
struct SharedBoard {
  BoardFolder board;
  fs::path secret = board.Root() / "shadow";

  SharedBoard(std::string_view ansi = "NEWS.ANS", std::string_view ascii = "NEWS.ASC",
              std::string_view log = "") {
    board.Configure("10", "13", ansi, ascii, log);
    board.Write("Tidewell.txt", kSubjectNews);
    WriteBytes(secret, kSecret);
    fs::permissions(board.Path(), fs::perms::all);
  }
};

// A link of another user's to a file that user does not own is refused wherever the name is
// used, before a byte is read or written: the run ends with access denied and one line naming
// the link and its owner; the file it points to is untouched.
TEST(TrustedLinks, AnotherUsersLinkIsRefused) {
  if (!IsRoot()) GTEST_SKIP() << "only root can make a link another user's (lchown)";
  struct Case {
    const char* what;
    const char* link;  // in the board folder
    std::vector<std::string> arguments;
    int code;
    const char* linkShown;
  };
  const Case cases[] = {
      {"the ANSI screen", "NEWS.ANS", {"CREATE"}, 5, "NEWS.ANS"},
      {"the ASCII screen", "NEWS.ASC", {"CREATE"}, 5, "NEWS.ASC"},
      {"the news", "Tidewell.txt", {"CREATE"}, 5, "Tidewell.txt"},
      {"a file VIEW shows", "shown.ans", {"VIEW", "shown.ans"}, 5, "shown.ans"},
      {"the configuration, read by CHECK", "Tidewell.cfg", {"CHECK"}, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SharedBoard shared;
    fs::remove(shared.board / c.link);
    OtherUsersLink(shared.board / c.link, shared.secret);
    const ProgramExit run = RunBounded(shared.board, c.arguments);
    EXPECT_EQ(run.code, c.code) << run.out << run.err;
    if (c.linkShown != nullptr) {
      EXPECT_NE(run.err.find(std::string("link ") + c.linkShown), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("65534"), std::string::npos) << run.err;
    } else {
      EXPECT_NE(run.out.find("cannot be read: access denied"), std::string::npos) << run.out;
    }
    EXPECT_EQ(testkit::ReadBytes(shared.secret), kSecret);
    EXPECT_EQ(run.out.find("root:secret"), std::string::npos) << run.out;
  }
  {
    SCOPED_TRACE("CHECK tells of a screen's link");
    SharedBoard shared;
    OtherUsersLink(shared.board / "NEWS.ANS", shared.secret);
    const ProgramExit run = RunBounded(shared.board, {"CHECK"});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.out.find("link NEWS.ANS of user"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("CREATE stops with run-time error 5"), std::string::npos) << run.out;
  }
}

// A planted link among the folders of a screen's name is refused as well; so is one at the
// end of a chain of links that root's own link starts.
TEST(TrustedLinks, RuleHoldsForFoldersAndChains) {
  if (!IsRoot()) GTEST_SKIP() << "only root can make a link another user's (lchown)";
  {
    SCOPED_TRACE("a folder of the path");
    SharedBoard shared("sub/NEWS.ANS");
    const fs::path elsewhere = shared.board.Root() / "etc";
    fs::create_directory(elsewhere);
    OtherUsersLink(shared.board / "sub", elsewhere);
    const ProgramExit run = RunBounded(shared.board, {"CREATE"});
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_NE(run.err.find("link sub "), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(elsewhere / "NEWS.ANS"));
  }
  {
    SCOPED_TRACE("the second link of a chain");
    SharedBoard shared;
    OtherUsersLink(shared.board / "planted", shared.secret);
    fs::create_symlink("planted", shared.board / "NEWS.ANS");
    const ProgramExit run = RunBounded(shared.board, {"CREATE"});
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_NE(run.err.find("link planted "), std::string::npos) << run.err;
    EXPECT_EQ(testkit::ReadBytes(shared.secret), kSecret);
  }
}

// The log's line is dropped instead, the refusal said on standard error; the run goes on.
TEST(TrustedLinks, LogThroughAnotherUsersLinkLosesItsLines) {
  if (!IsRoot()) GTEST_SKIP() << "only root can make a link another user's (lchown)";
  SharedBoard shared("NEWS.ANS", "NEWS.ASC", "news.log");
  OtherUsersLink(shared.board / "news.log", shared.secret);
  const ProgramExit run = RunBounded(shared.board, {"CREATE"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(testkit::ReadBytes(shared.secret), kSecret);
  EXPECT_NE(run.err.find("link news.log of user"), std::string::npos) << run.err;
  EXPECT_EQ(shared.board.Read("NEWS.ANS"), SubjectAnsiScreen());
}

// Links the rule allows are followed: one of the folder's owner, and one to a file its maker
// owns; a link of the running user's to root's file too.
TEST(TrustedLinks, AllowedLinksAreFollowed) {
  if (!IsRoot()) GTEST_SKIP() << "only root can make a link another user's (lchown)";
  {
    SCOPED_TRACE("made by the owner of the folder");
    SharedBoard shared;
    const fs::path screens = shared.board.Root() / "screens";
    fs::create_directory(screens);
    ASSERT_EQ(chown(shared.board.Path().c_str(), kOtherUser, kOtherUser), 0);
    OtherUsersLink(shared.board / "NEWS.ANS", screens / "news.ans");
    const ProgramExit run = RunBounded(shared.board, {"CREATE"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(testkit::ReadBytes(screens / "news.ans"), SubjectAnsiScreen());
    EXPECT_TRUE(fs::is_symlink(shared.board / "NEWS.ANS"));
  }
  {
    SCOPED_TRACE("to a file its maker owns");
    SharedBoard shared;
    const fs::path own = shared.board.Root() / "own.ans";
    WriteBytes(own, "old");
    ASSERT_EQ(chown(own.c_str(), kOtherUser, kOtherUser), 0);
    OtherUsersLink(shared.board / "NEWS.ANS", own);
    const ProgramExit run = RunBounded(shared.board, {"CREATE"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(testkit::ReadBytes(own), SubjectAnsiScreen());
    EXPECT_EQ(Owner(own), kOtherUser);
  }
}

// A named pipe at a screen's name with no reader is refused at once; the run never waits in
// its open, and the folder's turn is free for the next run.
TEST(NamedPipes, ScreenPipeWithoutReaderIsRefusedAtOnce) {
  BoardFolder board;
  board.Configure("10", "13", "NEWS.ANS", "NEWS.ASC", "");
  board.Write("Tidewell.txt", kSubjectNews);
  ASSERT_EQ(mkfifo((board / "NEWS.ANS").c_str(), 0666), 0);
  const ProgramExit run = RunBounded(board, {"CREATE"});
  EXPECT_EQ(run.code, 5) << run.err;
  EXPECT_NE(run.err.find("named pipe without a reader"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_fifo(board / "NEWS.ANS"));
}

// A pipe that has a reader is written as before.
TEST(NamedPipes, ScreenPipeWithReaderIsWritten) {
  BoardFolder board;
  board.Configure("10", "13", "NEWS.ANS", "NEWS.ASC", "");
  board.Write("Tidewell.txt", kSubjectNews);
  ASSERT_EQ(mkfifo((board / "NEWS.ANS").c_str(), 0666), 0);
  const int reader = open((board / "NEWS.ANS").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string got;
  std::atomic<bool> done{false};
  std::thread drain([&] {
    char buffer[4096];
    while (!done) {
      const ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) {
      got.append(buffer, static_cast<std::size_t>(n));
    }
  });
  const ProgramExit run = RunBounded(board, {"CREATE"});
  done = true;
  drain.join();
  close(reader);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(got, SubjectAnsiScreen());
  EXPECT_EQ(board.Read("NEWS.ASC"), SubjectAsciiScreen());
}

// The news is opened before the folder's turn is taken: a run waiting for the news pipe's
// writer holds no turn.
TEST(NamedPipes, NewsPipeIsOpenedBeforeTheTurn) {
  BoardFolder board;
  board.Configure("10", "13", "NEWS.ANS", "NEWS.ASC", "");
  ASSERT_EQ(mkfifo((board / "Tidewell.txt").c_str(), 0666), 0);
  RunningProgram run({.arguments = {"CREATE"}, .folder = board.Path()});
  // Until the run waits in the pipe's open there is nothing to see; a fixed time is enough for
  // the check, which holds whenever it is made.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int folder = open(board.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  EXPECT_EQ(flock(folder, LOCK_EX | LOCK_NB), 0) << "the waiting run holds the folder's turn";
  flock(folder, LOCK_UN);
  close(folder);
  const int writer = open((board / "Tidewell.txt").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, kSubjectNews.data(), kSubjectNews.size()),
            static_cast<ssize_t>(kSubjectNews.size()));
  close(writer);
  const ProgramExit end = WaitBounded(run);
  EXPECT_EQ(end.code, 0) << end.err;
  EXPECT_EQ(board.Read("NEWS.ANS"), SubjectAnsiScreen());
}

// A named pipe for a configuration holds no VIEW: VIEW FILE never opens it, VIEW without a
// file name takes it for none.
TEST(NamedPipes, PipeConfigurationHoldsNoView) {
  BoardFolder board;
  ASSERT_EQ(mkfifo((board / "Tidewell.cfg").c_str(), 0666), 0);
  board.Write("shown.asc", "Hello\r\n");
  const ProgramExit viewFile = RunBounded(board, {"VIEW", "shown.asc"});
  EXPECT_EQ(viewFile.code, 0) << viewFile.err;
  EXPECT_NE(viewFile.out.find("Hello"), std::string::npos) << viewFile.out;
  const ProgramExit view = RunBounded(board, {"VIEW"});
  EXPECT_EQ(view.signal, 0);
  EXPECT_NE(view.code, 0) << view.out;
}

// VIEW -HTML puts its page in place as the pictures are: a link of that name is replaced, its
// target untouched, and a pipe of that name holds nothing.
TEST(WebPageName, LinkOrPipeAtThePageIsReplaced) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a symbolic link");
    BoardFolder board;
    board.Write("shown.asc", "Hello\r\n");
    const fs::path target = board.Root() / "target";
    WriteBytes(target, kSecret);
    if (pipe) {
      ASSERT_EQ(mkfifo((board / "shown.html").c_str(), 0666), 0);
    } else {
      fs::create_symlink(target, board / "shown.html");
    }
    const ProgramExit run = RunBounded(board, {"VIEW", "shown.asc", "-HTML"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(board / "shown.html")));
    EXPECT_NE(board.Read("shown.html").find("Hello"), std::string::npos);
    EXPECT_EQ(testkit::ReadBytes(target), kSecret);
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"shown.asc", "shown.html"}));
  }
}

// Names that differ only in ASCII letter case are one file on a case-insensitive file system:
// CREATE refuses them before anything is written and CHECK reports them, on every file system.
TEST(CaseOnlyNames, AreOneFile) {
  struct Case {
    const char* what;
    const char* ansi;
    const char* ascii;
    const char* log;
  };
  for (const Case& c : {Case{"the two screens", "NEWS.ANS", "news.ans", ""},
                        Case{"a screen and the log", "NEWS.ANS", "NEWS.ASC", "news.asc"}}) {
    SCOPED_TRACE(c.what);
    BoardFolder board;
    board.Configure("10", "13", c.ansi, c.ascii, c.log);
    board.Write("Tidewell.txt", kSubjectNews);
    const ProgramExit create = RunBounded(board, {"CREATE"});
    EXPECT_EQ(create.code, 5) << create.err;
    EXPECT_NE(create.err.find(" is the "), std::string::npos) << create.err;
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt"}));
    const ProgramExit check = RunBounded(board, {"CHECK"});
    EXPECT_NE(check.code, 0);
    EXPECT_NE(check.out.find(" is the "), std::string::npos) << check.out;
  }
  {
    SCOPED_TRACE("a screen named like its page");
    BoardFolder board;
    board.Write("news.HTML", "Hello\r\n");
    const ProgramExit view = RunBounded(board, {"VIEW", "news.HTML", "-HTML"});
    EXPECT_EQ(view.code, 5) << view.err;
    EXPECT_EQ(board.Read("news.HTML"), "Hello\r\n");
    EXPECT_EQ(board.Names(), (std::vector<std::string>{"news.HTML"}));
  }
}

}  // namespace
