#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "editor_run.h"
#include "pc_keys.h"
#include "program_on.h"
#include "scratch_directory.h"

namespace {

using testkit::Char;
using testkit::kEsc;
using testkit::PicturedMachine;
using testkit::RowText;
using testkit::ScratchDirectory;

// Runs the program in an empty folder, so that there is no configuration file.
struct MissingConfigTest : ::testing::Test {
  ScratchDirectory folder;
};

TEST_F(MissingConfigTest, WindowWaitsForAKeyWithoutReadingItAndClosesWithFileNotFound) {
  PicturedMachine run(true);
  run.keys.Type(Char('q'), 5000);
  const runenv::CommandOutcome outcome = testkit::RunProgramOn(run.machine, {"CREATE"});
  EXPECT_EQ(runenv::ExitNumber(outcome.exitCode),
            2);                        // a nightly script sees that nothing was made
  EXPECT_EQ(run.keys.KeysLeft(), 1u);  // waited for, not read
  EXPECT_LE(run.keys.Waits(), 10);     // blocked in the wait, no polling loop

  // While it waited: the frame and the message, black on light grey.
  const platform::ScreenBuffer& shown = run.keys.AtLastWait();
  EXPECT_EQ(RowText(shown, 10, 21, 39), "\xD6" + std::string(37, '\xC4') + "\xB7");
  EXPECT_EQ(RowText(shown, 11, 21, 39), "\xBA \xFE Can't find configuration file ! \xFE \xBA");
  EXPECT_EQ(RowText(shown, 12, 21, 39), "\xD3" + std::string(37, '\xC4') + "\xBD");
  for (int row = 10; row <= 12; ++row) {
    for (int column = 21; column <= 59; ++column) {
      EXPECT_EQ(shown.At(column, row).attribute, 0x70) << column << "," << row;
    }
  }
  EXPECT_EQ(shown.At(20, 11).attribute, 0x07);
  EXPECT_EQ(shown.At(22, 13).attribute, 0x07);  // no shadow

  // Closed again: the cleared screen is back.
  for (int row = 10; row <= 12; ++row) {
    EXPECT_EQ(RowText(run.machine.Screen(), row, 21, 39), std::string(39, ' '));
  }
}

// Nobody watches the window: its line goes to standard error too, and no key is waited for (a
// key an hour away would move the clock by that hour).
TEST_F(MissingConfigTest, WithoutATerminalTheMessageIsALineAndNoKeyIsAwaited) {
  PicturedMachine run(false);
  run.keys.Type(kEsc, 3'600'000);
  const std::int64_t start = run.clock.Milliseconds();
  const runenv::CommandOutcome outcome = testkit::RunProgramOn(run.machine, {"CREATE"});
  EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 2);
  EXPECT_EQ(run.display.PlainTextSeen(), "\xFE Can't find configuration file ! \xFE\n");
  EXPECT_EQ(outcome.notices, std::vector<std::string>{"\xFE Can't find configuration file ! \xFE"});
  EXPECT_EQ(outcome.report, "");
  EXPECT_LT(run.clock.Milliseconds() - start, 60'000);
}

}  // namespace
