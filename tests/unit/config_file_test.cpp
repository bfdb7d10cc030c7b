/*
 * Checks how ten configuration lines travel between Tidewell.cfg and memory, byte by byte in both
 * directions. Most tests plant a file or fill the lines in memory, run a load or a save, then
 * compare the raw bytes, the parsed lines or the names left in the folder. The later tests turn to
 * what a save must preserve: links, mode bits, a device, and the old contents when writing fails
 * or is refused. Failures are expected as a RunError whose code the tests compare.
 */
#include "app/model/config_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/file_exists.h"
#include "platform/files/run_error.h"
#include "scratch_directory.h"
#include "unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

using testkit::ReadBytes;
using testkit::ScratchDirectory;
using testkit::WriteBytes;
namespace unprivileged = testkit::unprivileged;

using Lines = std::array<std::string, app::kConfigLines>;

class ConfigFileTest : public ::testing::Test {
 protected:
  // Loads the file into the configuration in memory, which starts empty, and gives its lines.
  Lines Loaded() {
    // Without this reset, a line left by an earlier load in the same test could pass for one just
    // read.
    config = app::NewsConfig{};
    app::LoadConfig(config);
    Lines lines;
    for (int i = 0; i < app::kConfigLines; ++i) lines[i] = config.lines[i].View();
    return lines;
  }

  // The tests use bare relative names, so these must resolve inside this folder while a test runs.
  ScratchDirectory folder;
  app::NewsConfig config;  // the run's configuration in memory
};

// The cut at 255 falls exactly between the letters, so a single B in a result shows that too much
// was kept.
const std::string kLong300 = std::string(255, 'A') + std::string(45, 'B');

TEST_F(ConfigFileTest, LineRulesOfTheTextFile) {
  const struct {
    const char* what;
    // Some inputs are joined from two literals because a hex escape takes in every hex digit after
    // it: "\x1A3" would be one escape, not byte 26 followed by a 3.
    std::string bytes;
    // Entries not listed are empty strings, so each case also checks that no further lines appear.
    // In "10\r\n\n13\r\r14" the second LF and the second CR each end an empty line, which gives
    // five lines.
    Lines lines;
  } cases[] = {
      {"CR LF", "10\r\n13\r\nNEWS.ANS\r\n", {"10", "13", "NEWS.ANS"}},
      {"CR alone", "10\r13\rNEWS.ANS\r", {"10", "13", "NEWS.ANS"}},
      {"LF alone", "10\n13\nNEWS.ANS\n", {"10", "13", "NEWS.ANS"}},
      {"one LF after CR belongs to it", "10\r\n\n13\r\r14", {"10", "", "13", "", "14"}},
      {"no line end at the end", "10\r\n13", {"10", "13"}},
      {"empty file", "", {}},
      {"byte 26 mid-line", std::string("10\r\n1\x1A") + "3\r\nx\r\n", {"10", "1"}},
      {"byte 26 after a line", std::string("10\r\n\x1A") + "13\r\n", {"10"}},
      {"over 255: the rest is skipped", kLong300 + "\r\n13\r\n", {std::string(255, 'A'), "13"}},
      {"exactly 255", std::string(255, 'C') + "\r\nx", {std::string(255, 'C'), "x"}},
      {"byte 26 stops the skipping", kLong300 + "\x1A" + "next\r\n", {std::string(255, 'A')}},
      {"blanks and bytes kept as they are", " 7 \r\n\t\xE1\xFF\r\n", {" 7 ", "\t\xE1\xFF"}},
  };
  for (const auto& c : cases) {
    WriteBytes("Tidewell.cfg", c.bytes);
    EXPECT_EQ(Loaded(), c.lines) << c.what;
  }
}

TEST_F(ConfigFileTest, OnlyTheFirstTenLinesAreReadAndSaved) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "line" + std::to_string(i) + "\r\n";
  WriteBytes("Tidewell.cfg", twelve);
  EXPECT_EQ(Loaded()[9], "line10");
  // Saving rewrites the whole file from memory, so line11 and line12 are gone afterwards.
  app::SaveConfig(config);
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "line" + std::to_string(i) + "\r\n";
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), ten);
}

TEST_F(ConfigFileTest, SaveWritesTenLinesWithCrLfAndNoEndMark) {
  config.TextColor() = "7";
  config.SubjectColor() = "15";
  config.AnsiOutput() = "NEWS.ANS";
  config.LogFile() = "logs/node*n.log";
  config.SysopName() = "J\x84rgen";
  config.Reserved10() = "kept as read";
  app::SaveConfig(config);
  EXPECT_EQ(
      ReadBytes("Tidewell.cfg"),
      "7\r\n15\r\nNEWS.ANS\r\n\r\nlogs/node*n.log\r\n\r\nJ\x84rgen\r\n\r\n\r\nkept as read\r\n");
  EXPECT_EQ(Loaded()[9], "kept as read");
}

TEST_F(ConfigFileTest, DefaultFile) {
  app::CreateDefaultConfig();
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), "10\r\n13\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  // Making the default file leaves the configuration in memory alone.
  EXPECT_TRUE(config.TextColor().Empty());
}

TEST_F(ConfigFileTest, TheNameIsFoundWithoutRegardToCase) {
  WriteBytes("TIDEWELL.CFG", "3\r\n");
  EXPECT_TRUE(app::FileExists("tidewell.cfg"));
  EXPECT_TRUE(app::FileExists("Tidewell.cfg"));
  EXPECT_EQ(Loaded()[0], "3");
  config.TextColor() = "4";
  app::SaveConfig(config);
  // A save that ignored the differently cased file would add a second name here.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"TIDEWELL.CFG"});
  EXPECT_EQ(ReadBytes("TIDEWELL.CFG").substr(0, 3), "4\r\n");
}

TEST_F(ConfigFileTest, AnExactNameComesFirstThenByteOrder) {
  WriteBytes("tideWELL.cfg", "1\r\n");
  WriteBytes("TIDEWELL.CFG", "2\r\n");
  // 'T' (0x54) sorts before 't' (0x74), so TIDEWELL.CFG wins over tideWELL.cfg.
  EXPECT_EQ(Loaded()[0], "2");
  WriteBytes("Tidewell.cfg", "3\r\n");
  // By byte order TIDEWELL.CFG would still come first, since 'I' is below 'i'; the exact spelling
  // overrides that.
  EXPECT_EQ(Loaded()[0], "3");
}

TEST_F(ConfigFileTest, ANewFileIsCreatedAsTidewellCfg) {
  app::SaveConfig(config);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
}

TEST_F(ConfigFileTest, SaveKeepsTheModeAndAHardLinkStaysALink) {
  WriteBytes("Tidewell.cfg", "old\r\n");
  chmod("Tidewell.cfg", 0640);
  fs::create_hard_link("Tidewell.cfg", "linked");
  config.TextColor() = "new";
  app::SaveConfig(config);
  // A rename would leave the other name with the old bytes: the file is written in place.
  EXPECT_EQ(ReadBytes("linked").substr(0, 5), "new\r\n");
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), ReadBytes("linked"));
  struct stat info {};
  ASSERT_EQ(stat("Tidewell.cfg", &info), 0);
  // The mask drops the file type bits and keeps the permission and set-id bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_nlink, 2u);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Tidewell.cfg", "linked"}));
}

TEST_F(ConfigFileTest, SymbolicLinkStaysALink) {
  fs::create_directory("real");
  WriteBytes("real/board.cfg", "old\r\n");
  fs::create_symlink("real/board.cfg", "Tidewell.cfg");
  config.TextColor() = "9";
  app::SaveConfig(config);
  EXPECT_TRUE(fs::is_symlink("Tidewell.cfg"));
  EXPECT_EQ(ReadBytes("real/board.cfg").substr(0, 3), "9\r\n");
  EXPECT_EQ(fs::directory_iterator("real")->path().filename(), "board.cfg");
}

TEST_F(ConfigFileTest, ADeviceIsWrittenDirectly) {
  fs::create_symlink("/dev/null", "Tidewell.cfg");
  app::SaveConfig(config);
  // Renaming a finished file over this name would have replaced the link with a regular file.
  EXPECT_TRUE(fs::is_symlink("Tidewell.cfg"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
}

TEST_F(ConfigFileTest, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
  WriteBytes("Tidewell.cfg", "old\r\n");
  // Ten lines of 255 bytes plus CR LF make 2570 bytes.
  for (auto& line : config.lines) line.Assign(std::string(255, 'x'));
  // The child may write files of at most 1000 bytes: the ten long lines do not fit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The signal's default action would kill the child; ignored, the oversized write fails with an
    // error that the save can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      app::SaveConfig(config);
    } catch (const platform::RunError& error) {
      // The error code travels to the parent as the exit status. _exit runs no destructors or exit
      // handlers, so the child leaves the inherited fixture to the parent.
      _exit(error.Code());
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
}

TEST_F(ConfigFileTest, DirectoryInItsPlaceIsAccessDenied) {
  fs::create_directory("Tidewell.cfg");
  // The name is taken, yet a directory does not count as an existing file.
  EXPECT_FALSE(app::FileExists("tidewell.cfg"));
  try {
    app::LoadConfig(config);
    FAIL() << "a directory was read as the configuration";
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Code(), 5);
    EXPECT_STREQ(error.what(), "Runtime error 5: access denied (Tidewell.cfg)");
  }
  try {
    app::SaveConfig(config);
    FAIL() << "a directory was replaced by the configuration";
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Code(), 5);
  }
  EXPECT_TRUE(fs::is_directory("Tidewell.cfg"));
}

TEST_F(ConfigFileTest, PermissionsBiteForAnUnprivilegedUser) {
  // Permission bits do not hold back root, so the checks below mean something only where modes are
  // enforced.
  SKIP_UNLESS_MODES_BIND();
  WriteBytes("Tidewell.cfg", "10\r\n");
  // True only for a RunError with code 5; an operation that completes gives false.
  const auto failsWithAccessDenied = [](auto operation) {
    try {
      operation();
    } catch (const platform::RunError& error) {
      return error.Code() == 5;
    }
    return false;
  };
  // Unreadable: missing for the existence test, access denied when read anyway.
  chmod("Tidewell.cfg", 0200);
  EXPECT_TRUE(unprivileged::Check([&] {
    return !app::FileExists("tidewell.cfg") &&
           failsWithAccessDenied([&] { app::LoadConfig(config); });
  }));
  // Read-only: missing for the existence test, and a save is refused with the old file whole.
  chmod("Tidewell.cfg", 0444);
  // With the check above, this shows that the existence test wants both read and write access.
  EXPECT_TRUE(unprivileged::Check([&] {
    return !app::FileExists("tidewell.cfg") &&
           failsWithAccessDenied([&] { app::SaveConfig(config); });
  }));
  EXPECT_EQ(ReadBytes("Tidewell.cfg"), "10\r\n");
  // Writable file in a folder this user may not write: written in place, nothing left behind.
  fs::create_directory("locked");
  WriteBytes("locked/Tidewell.cfg", "10\r\n");
  chmod("locked/Tidewell.cfg", 0666);
  // Locked last, since the file could not be created in it afterwards. Mode 0555 also rules out a
  // temporary file beside the target, leaving only writing in place.
  chmod("locked", 0555);
  config.TextColor() = "12";
  EXPECT_TRUE(unprivileged::Check([&] {
    if (chdir("locked") != 0) return false;
    app::SaveConfig(config);
    return true;
  }));
  EXPECT_EQ(ReadBytes("locked/Tidewell.cfg").substr(0, 4), "12\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("locked"), fs::directory_iterator()), 1);
  // Removing the file inside needs write permission on its folder, so it is restored before the
  // cleanup.
  chmod("locked", 0755);
}

}  // namespace
