// Screens written in place on real file systems (as root; a reasoned skip otherwise): nearly
// full ones made in loop images, where a run that cannot finish gives back every block it took
// and a copy-on-write one takes new screens whole or keeps the old; and an overlay, where a
// screen written in place is copied up away from its hard links, which the run says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "board_folder.h"
#include "loop_file_system.h"
#include "scratch_directory.h"

namespace {

using testkit::BoardFolder;
using testkit::kSubjectNews;
using testkit::LoopFileSystem;
using testkit::ProgramExit;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::WriteBytes;

namespace fs = std::filesystem;

blkcnt_t BlocksOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_blocks : -1;
}

// A copy of the file that shares its blocks.
bool ReflinkCopy(const fs::path& from, const fs::path& to) {
  const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int copy = open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const bool cloned = source >= 0 && copy >= 0 && ioctl(copy, FICLONE, source) == 0;
  close(source);
  close(copy);
  return cloned;
}

// The board's files on the file system: the configuration, the news, small old screens with a
// second name each (so written in place, with room reserved first).
void MakeBoard(const fs::path& board, const BoardFolder& roomy, const std::string& news) {
  fs::copy_file(roomy / "Tidewell.cfg", board / "Tidewell.cfg");
  WriteBytes(board / "Tidewell.txt", news);
  WriteBytes(board / "news.ans", "old ansi");
  WriteBytes(board / "news.asc", "old ascii");
  fs::create_hard_link(board / "news.ans", board / "bbs.ans");
  fs::create_hard_link(board / "news.asc", board / "bbs.asc");
}

// A reservation that fails part way (room for both temporary files and half the ANSI screen's
// new bytes) gives back what it got: after syncfs each screen holds the blocks it held before
// (ext4 punches nothing past a file's end, so the blocks are cut off), and the free space is
// what it was, within a few blocks.
TEST(FileSystems, AFailedReservationGivesBackAllItGot) {
  BoardFolder roomy;
  const std::string news = testkit::ManyBlocks(4000);
  roomy.Configure("10", "13", "news.ans", "news.asc", "");
  roomy.Write("Tidewell.txt", news);
  ASSERT_EQ(roomy.Run({"CREATE"}).code, 0);
  const std::uintmax_t ansiSize = fs::file_size(roomy / "news.ans");
  const std::uintmax_t asciiSize = fs::file_size(roomy / "news.asc");

  const LoopFileSystem disk(roomy.Root(), "ext4", 64, {"-q", "-F", "-m", "0", "-b", "4096"});
  if (!disk) GTEST_SKIP() << disk.WhyNot();
  MakeBoard(disk.Path(), roomy, news);
  ASSERT_TRUE(disk.FillUntil(ansiSize + asciiSize + ansiSize / 2 + (64u << 10)));
  const blkcnt_t ansiBlocks = BlocksOf(disk.Path() / "news.ans");
  const blkcnt_t asciiBlocks = BlocksOf(disk.Path() / "news.asc");
  const std::uintmax_t free = disk.FreeBytes();

  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = disk.Path()});
  EXPECT_EQ(run.code, 101) << run.err;
  EXPECT_EQ(run.err, "Runtime error 101: disk write error (news.ans)\n");
  EXPECT_EQ(ReadBytes(disk.Path() / "bbs.ans"), "old ansi");
  EXPECT_EQ(ReadBytes(disk.Path() / "bbs.asc"), "old ascii");
  disk.Sync();
  // Within one block of the file system: ext4 keeps the block of the extent tree that the
  // reservation's many pieces needed, while the file lives.
  const blkcnt_t oneBlock = 4096 / 512;
  EXPECT_LE(BlocksOf(disk.Path() / "news.ans"), ansiBlocks + oneBlock) << "of " << ansiSize;
  EXPECT_LE(BlocksOf(disk.Path() / "news.asc"), asciiBlocks + oneBlock) << "of " << asciiSize;
  EXPECT_LE(free - std::min(free, disk.FreeBytes()), 16u * 4096) << "of " << free;
}

// On a copy-on-write file system (btrfs; XFS with reflinks) overwriting a screen needs new
// room, which no reservation keeps; the old content is cloned aside and the new one cloned in.
// With room for the temporary files but not for an overwrite, the screens are new and keep
// their links; without room for the temporary files, both stay old and whole.
TEST(FileSystems, CopyOnWriteFileSystemsTakeNewScreensWholeOrKeepTheOld) {
  struct FileSystem {
    const char* type;
    int megabytes;
    std::vector<std::string> mkfs;
  };
  struct Fill {
    const char* name;
    double temporaryFiles;  // the room left, in times the two temporary files' size
    int code;
  };
  const FileSystem fileSystems[] = {
      {"btrfs", 128, {"-q", "--mixed"}},
      {"xfs", 300, {"-q", "-m", "reflink=1"}},
  };
  const Fill fills[] = {
      {"RoomForTheTemporaryFilesOnly", 1.3, 0},
      {"RoomForHalfAnOverwriteMore", 1.5, 0},
      {"NoRoomForTheTemporaryFiles", 0.6, 101},
  };
  BoardFolder roomy;
  const std::string news = testkit::ManyBlocks(3000);
  roomy.Configure("10", "13", "news.ans", "news.asc", "");
  roomy.Write("Tidewell.txt", news);
  ASSERT_EQ(roomy.Run({"CREATE"}).code, 0);
  const std::string ansi = roomy.Read("news.ans");
  const std::string ascii = roomy.Read("news.asc");
  const std::string oldAnsi(ansi.size(), 'a');
  const std::string oldAscii(ascii.size(), 'b');
  std::vector<std::string> skipped;
  for (const FileSystem& type : fileSystems) {
    for (const Fill& fill : fills) {
      SCOPED_TRACE(std::string(type.type) + " " + fill.name);
      const LoopFileSystem disk(roomy.Root(), type.type, type.megabytes, type.mkfs);
      if (!disk) {
        skipped.push_back(std::string(type.type) + ": " + disk.WhyNot());
        break;
      }
      const fs::path board = disk.Path();
      fs::copy_file(roomy / "Tidewell.cfg", board / "Tidewell.cfg");
      WriteBytes(board / "Tidewell.txt", news);
      WriteBytes(board / "news.ans", oldAnsi);
      WriteBytes(board / "news.asc", oldAscii);
      fs::create_hard_link(board / "news.ans", board / "bbs.ans");
      fs::create_hard_link(board / "news.asc", board / "bbs.asc");
      // A copy that shares the old screens' blocks (a backup made with cp --reflink): XFS
      // overwrites shared blocks elsewhere, as btrfs overwrites every block.
      ASSERT_TRUE(ReflinkCopy(board / "news.ans", board / "backup.ans"));
      ASSERT_TRUE(ReflinkCopy(board / "news.asc", board / "backup.asc"));
      const auto left =
          static_cast<std::uintmax_t>(fill.temporaryFiles * double(ansi.size() + ascii.size()));
      ASSERT_TRUE(disk.FillUntil(left)) << disk.FreeBytes() << " free, " << left << " wanted";

      const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = board});
      EXPECT_EQ(run.code, fill.code) << run.err;
      const bool renewed = fill.code == 0;
      EXPECT_TRUE(ReadBytes(board / "bbs.ans") == (renewed ? ansi : oldAnsi));
      EXPECT_TRUE(ReadBytes(board / "bbs.asc") == (renewed ? ascii : oldAscii));
      EXPECT_EQ(fs::hard_link_count(board / "news.ans"), 2u);
      EXPECT_EQ(fs::hard_link_count(board / "news.asc"), 2u);
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(board)) {
        if (entry.path().filename().string().starts_with(".tidewell-")) {
          names.push_back(entry.path().filename());
        }
      }
      EXPECT_EQ(names, std::vector<std::string>{});
    }
  }
  // A file system that cannot be made here is left out; with none at all the test is skipped.
  if (skipped.size() == std::size(fileSystems)) GTEST_SKIP() << testing::PrintToString(skipped);
  for (const std::string& reason : skipped) std::cout << "left out: " << reason << "\n";
}

// Cloning needs room for the file system's own records, so a clone can fail on a full disk (here
// injected by the test's preloaded library): a snapshot that cannot be taken changes nothing,
// and a new screen that cannot be cloned in has the old one cloned back, with the other screen's
// if that is cloned in already. Both screens stay old
// and whole, keep their links, and no temporary file is left.
TEST(FileSystems, AFailedCloneLeavesBothScreensOld) {
  BoardFolder roomy;
  const std::string news = testkit::ManyBlocks(300);
  roomy.Configure("10", "13", "news.ans", "news.asc", "");
  roomy.Write("Tidewell.txt", news);
  ASSERT_EQ(roomy.Run({"CREATE"}).code, 0);
  const std::string oldAnsi(fs::file_size(roomy / "news.ans") * 2, 'a');
  const std::string oldAscii(100, 'b');
  const LoopFileSystem disk(roomy.Root(), "btrfs", 128, {"-q", "--mixed"});
  if (!disk) GTEST_SKIP() << disk.WhyNot();
  // The clones in their order: the ANSI screen's snapshot, the ASCII one's, the new ANSI screen
  // (cloned back), the new ASCII screen (the ANSI one goes back to its snapshot as well).
  for (const char* failing : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(std::string("clone ") + failing + " fails");
    const fs::path board = disk.Path() / (std::string("board") + failing);
    fs::create_directory(board);
    fs::copy_file(roomy / "Tidewell.cfg", board / "Tidewell.cfg");
    WriteBytes(board / "Tidewell.txt", news);
    WriteBytes(board / "news.ans", oldAnsi);
    WriteBytes(board / "news.asc", oldAscii);
    fs::create_hard_link(board / "news.ans", disk.Path() / (std::string("bbs.ans") + failing));
    fs::create_hard_link(board / "news.asc", disk.Path() / (std::string("bbs.asc") + failing));
    testkit::ProgramLaunch create = testkit::ShellScript(
        "exec env LD_PRELOAD=\"$1\" ASAN_OPTIONS=verify_asan_link_order=0 "
        "TIDEWELL_SHIM_CLONE_FAIL=\"$2\" \"$3\" CREATE",
        {TIDEWELL_FILE_CALL_SHIM, failing, TIDEWELL_BINARY});
    create.folder = board;
    const ProgramExit run = RunToEnd(create);
    EXPECT_EQ(run.code, 101) << run.err;
    EXPECT_TRUE(ReadBytes(board / "news.ans") == oldAnsi);
    EXPECT_TRUE(ReadBytes(board / "news.asc") == oldAscii);
    EXPECT_EQ(fs::hard_link_count(board / "news.ans"), 2u);
    EXPECT_EQ(fs::hard_link_count(board / "news.asc"), 2u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(board))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
  }
}

// A screen hard-linked in an overlay's lower layer (a container's image) is copied up when it is
// written in place: the other name keeps the old screen. The run says so in one line naming the
// screen, and still succeeds.
TEST(FileSystems, AScreenCopiedUpOnAnOverlaySaysItsLinksKeepTheOld) {
  BoardFolder roomy;
  roomy.Configure("10", "13", "news.ans", "news.asc", "");
  roomy.Write("Tidewell.txt", kSubjectNews);
  ASSERT_EQ(roomy.Run({"CREATE"}).code, 0);
  const std::string ansi = roomy.Read("news.ans");
  const std::string ascii = roomy.Read("news.asc");
  const fs::path layers = roomy.Root() / "layers";
  for (const char* folder : {"lower/text", "upper", "work", "merged"}) {
    fs::create_directories(layers / folder);
  }
  fs::copy_file(roomy / "Tidewell.cfg", layers / "lower" / "Tidewell.cfg");
  WriteBytes(layers / "lower" / "Tidewell.txt", kSubjectNews);
  WriteBytes(layers / "lower" / "news.ans", "old ansi");
  WriteBytes(layers / "lower" / "news.asc", "old ascii");
  fs::create_hard_link(layers / "lower" / "news.ans", layers / "lower" / "text" / "bbs.ans");
  const fs::path merged = layers / "merged";
  // Without the index, as most container engines mount it: a copy-up breaks hard links.
  const std::string options = "lowerdir=" + (layers / "lower").string() +
                              ",upperdir=" + (layers / "upper").string() +
                              ",workdir=" + (layers / "work").string() + ",index=off";
  if (mount("overlay", merged.c_str(), "overlay", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount an overlay here (needs root): " << std::strerror(errno);
  }
  const ProgramExit run = RunToEnd({.arguments = {"CREATE"}, .folder = merged});
  const std::string linked = ReadBytes(merged / "text" / "bbs.ans");
  const std::string screen = ReadBytes(merged / "news.ans");
  const std::string asciiScreen = ReadBytes(merged / "news.asc");
  umount2(merged.c_str(), MNT_DETACH);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err,
            "tidewell: news.ans written as a copy of its own; its other names (hard links) keep "
            "the old screen\n");
  EXPECT_EQ(screen, ansi);
  EXPECT_EQ(asciiScreen, ascii);
  EXPECT_EQ(linked, "old ansi");
}

}  // namespace
