#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_version.h"
#include "program_launch.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

using testkit::ProgramExit;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ScratchDirectory;
using testkit::WriteBytes;

// Runs the built program in the current directory as a script would: no terminal, no input.
ProgramExit RunTidewell(const std::vector<std::string>& arguments) {
  return RunToEnd({.arguments = arguments});
}

// A scratch folder with the program's own folder inside it.
class ProgramRun : public ::testing::Test {
 protected:
  ScratchDirectory folder{"run"};
};

TEST_F(ProgramRun, HelpWithoutConfigurationIsPlainUtf8Text) {
  const ProgramExit run = RunTidewell({});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  // Code page 437 byte E1 shows as U+00DF.
  const std::string title = " TideWell Version 1.00\xC3\x9F BulletinBoard-News Compiler \n";
  EXPECT_EQ(run.out.substr(0, title.size()), title);
  EXPECT_NE(run.out.find("\n      -NOANS   Disable ansi output-screen\n> "), std::string::npos);
  const std::string ending = " RA01 TideWell (Help) Finished \n";
  EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
  EXPECT_TRUE(fs::is_empty("."));
}

// --version answers with the name and the version alone: no log line, no screen, no file, also
// beside a configuration and whatever follows it.
TEST_F(ProgramRun, VersionIsTheNameAndTheVersionAlone) {
  const std::string config = "10\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\nboard.log\r\n";
  WriteBytes("Tidewell.cfg", config);
  const std::string expected =
      std::string(app::kProgramName) + " " + std::string(app::kProgramVersion) + "\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, {"--version", "CREATE"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ProgramExit run = RunTidewell(arguments);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes("Tidewell.cfg"), config);
    EXPECT_FALSE(fs::exists("board.log"));
  }
}

TEST_F(ProgramRun, LogLinesOfAHelpRunWithConfiguration) {
  WriteBytes("tidewell.CFG", "10\r\n13\r\nNEWS.ANS\r\nNEWS.ASC\r\nnode*N.log\r\n");
  const ProgramExit run = RunTidewell({"?"});
  EXPECT_EQ(run.code, 0);
  const std::string log = ReadBytes("node1.log");
  const std::string start = " RA01 TideWell Version 1.00\xE1 Firing Up\r\n";
  const std::string help = " RA01 TideWell (Help) Finished \r\n";
  ASSERT_EQ(log.size(), 2 * 17 + start.size() + help.size());
  EXPECT_EQ(log.substr(17, start.size()), start);
  EXPECT_EQ(log.substr(log.size() - help.size()), help);
  EXPECT_EQ(run.out.find("RA01"), std::string::npos);
}

TEST_F(ProgramRun, FailedFileOperationIsOneLineOnStandardErrorAndTheExitCode) {
  // Reading this file at its start fails with an input/output error.
  fs::create_symlink("/proc/self/mem", "Tidewell.cfg");
  const ProgramExit run = RunTidewell({"CREATE"});
  EXPECT_EQ(run.code, 100);
  EXPECT_EQ(run.err, "Runtime error 100: disk read error (Tidewell.cfg)\n");
}

TEST_F(ProgramRun, ConfigWithoutATerminalSaysSoOnStandardError) {
  const ProgramExit run = RunTidewell({"config"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tidewell: CONFIG needs a full-screen terminal on standard output\n");
  EXPECT_TRUE(fs::is_empty("."));
}

}  // namespace
