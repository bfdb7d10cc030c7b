// A screen file takes the old one's place only when the whole screen is written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "board_folder.h"
#include "golden_file.h"
#include "same_bytes.h"

namespace {

using testkit::ProgramExit;
using testkit::ProgramLaunch;
using testkit::ReadBytes;
using testkit::RunningProgram;
using testkit::RunToEnd;
using testkit::SameBytes;
using testkit::ShellScript;

namespace fs = std::filesystem;

constexpr int kBlocks = 1000;  // pages well over the output buffer, so the temporary file fills

std::string Block(int number) {
  std::string lines;
  for (int line = 1; line <= 10; ++line) {
    lines += "Block " + std::to_string(number) + " line " + std::to_string(line) + "\r\n";
  }
  return lines;
}

// The ANSI page of Block(number): the golden page of block 1 with the block's number in its
// lines (the frame itself holds no "Block 1 ").
std::string Page(int number) {
  static const std::string first = testkit::GoldenBytes("news/Block1.ans");
  const std::string from = "Block 1 ";
  const std::string to = "Block " + std::to_string(number) + " ";
  std::string page;
  std::size_t start = 0;
  for (std::size_t at; (at = first.find(from, start)) != std::string::npos;
       start = at + from.size()) {
    page += first.substr(start, at - start) + to;
  }
  return page + first.substr(start);
}

// CREATE reading its news from a pipe that the test feeds: the run is held in mid-output.
class HeldRun {
 public:
  explicit HeldRun(const testkit::BoardFolder& scratch) : scratch_(scratch) {
    scratch.Configure("10", "13", "news.ans", "news.asc");
    scratch.Write("news.ans", "old ansi");
    const std::string fifo = (scratch / "Tidewell.txt").string();
    if (mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    create_.emplace(ProgramLaunch{.arguments = {"CREATE"}, .folder = scratch.Path()});
    writer_ = open(fifo.c_str(), O_WRONLY);
  }
  ~HeldRun() {
    if (writer_ >= 0) close(writer_);
  }

  void Feed(const std::string& bytes) {
    ASSERT_EQ(write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Waits until a temporary screen file beside the old one holds written bytes.
  bool TemporaryFileFilled() const { return scratch_.WaitForTemporaryFile(); }

  ProgramExit FinishInput() {
    close(writer_);
    writer_ = -1;
    return create_->Wait();
  }
  void Kill() {
    kill(create_->Pid(), SIGKILL);
    create_->Wait();
  }

 private:
  const testkit::BoardFolder& scratch_;
  std::optional<RunningProgram> create_;
  int writer_ = -1;
};

TEST(CreateReplace, OldScreenStaysUntilTheWholeOutputIsWritten) {
  testkit::BoardFolder scratch;
  HeldRun run(scratch);
  // A caller showing the screen meanwhile: it keeps reading the old bytes, as the new file is
  // renamed into place rather than written over the old one.
  const int reader = open((scratch / "news.ans").c_str(), O_RDONLY);
  struct stat before {};
  ASSERT_EQ(fstat(reader, &before), 0);
  std::string news;
  for (int block = 1; block <= kBlocks; ++block) news += Block(block);
  run.Feed(news);
  ASSERT_TRUE(run.TemporaryFileFilled());
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");

  EXPECT_EQ(run.FinishInput().code, 0);
  std::string pages;
  for (int block = 1; block <= kBlocks; ++block) pages += Page(block);
  EXPECT_TRUE(SameBytes(scratch.Read("news.ans"), pages));
  struct stat after {};
  ASSERT_EQ(stat((scratch / "news.ans").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  char old[16] = {};
  EXPECT_EQ(pread(reader, old, sizeof old, 0), 8);
  EXPECT_EQ(std::string(old), "old ansi");
  close(reader);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

TEST(CreateReplace, KilledRunLeavesTheOldScreenWhole) {
  testkit::BoardFolder scratch;
  HeldRun run(scratch);
  for (int block = 1; block <= kBlocks; ++block) run.Feed(Block(block));
  ASSERT_TRUE(run.TemporaryFileFilled());
  run.Kill();
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
}

// A crash while a screen is written into the existing file (it has a second name, so it is not
// replaced by a rename) leaves that file incomplete: the temporary file that holds the whole new
// screen stays, and standard error names it. The crash is injected by strace at the first write
// into the old file, and the run still ends by the crash signal.
TEST(CreateReplace, ACrashDuringAnInPlaceWriteKeepsTheCompleteNewScreen) {
  if (RunToEnd(ShellScript("strace -o /dev/null true", {})).code != 0) {
    GTEST_SKIP() << "strace cannot trace here (no ptrace)";
  }
  testkit::BoardFolder reference;
  reference.WriteExample();
  ASSERT_EQ(reference.Run({"CREATE", "-NOASC"}).code, 0);
  const std::string screen = reference.Read("NEWS.ANS");

  testkit::BoardFolder scratch;
  scratch.WriteExample();
  scratch.Write("NEWS.ANS", "old ansi");
  ASSERT_EQ(link((scratch / "NEWS.ANS").c_str(), (scratch.Path().parent_path() / "second").c_str()),
            0);
  const ProgramExit run =
      RunToEnd(ShellScript("cd \"$2\" && exec strace -o /dev/null -e trace=pwrite64 "
                           "-e inject=pwrite64:signal=SIGSEGV \"$1\" CREATE -NOASC",
                           {TIDEWELL_BINARY, scratch.Path().string()}));
  EXPECT_EQ(run.signal, SIGSEGV) << run.err;
  const std::string notice =
      "tidewell: NEWS.ANS is left incomplete; its complete new content is in ";
  const std::size_t at = run.err.find(notice);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::size_t nameAt = at + notice.size();
  const std::string kept = run.err.substr(nameAt, run.err.find('\n', nameAt) - nameAt);
  const fs::path keptPath = fs::path(kept).is_absolute() ? fs::path(kept) : scratch / kept;
  const std::string content = ReadBytes(keptPath);
  EXPECT_EQ(content.size(), screen.size());
  EXPECT_TRUE(content == screen)
      << "first difference at byte "
      << std::distance(
             content.begin(),
             std::mismatch(content.begin(), content.end(), screen.begin(), screen.end()).first);
}

}  // namespace
