#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startup.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace {

// Runs the program in an empty folder, so that there is no configuration file.
struct MissingConfigTest : ::testing::Test {
  ScratchDirectory folder;
};

// Scripted keys that take a picture of the screen whenever the program waits for one.
class PicturingKeyboard : public platform::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  bool WaitForKey(int timeoutMilliseconds) override {
    if (screen != nullptr) picture = *screen;
    ++waits;
    return ScriptedKeyboard::WaitForKey(timeoutMilliseconds);
  }
  const platform::ScreenBuffer* screen = nullptr;
  platform::ScreenBuffer picture;
  int waits = 0;
};

struct PicturedRun {
  explicit PicturedRun(bool terminal) : display(terminal) { keys.screen = &machine.Screen(); }
  platform::FakeClock clock{{1995, 1, 5, 9, 3, 7, 0}};
  PicturingKeyboard keys{clock};
  platform::SequenceRandom random;
  platform::CapturingDisplay display;
  platform::Machine machine{clock, keys, random, display};
  platform::MachineScope scope{machine};
};

std::string RowOf(const platform::ScreenBuffer& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(screen.At(c, row).character);
  return text;
}

TEST_F(MissingConfigTest, WindowWaitsForAKeyWithoutReadingItAndClosesWithExitCodeZero) {
  PicturedRun run(true);
  run.keys.TypeChar('q', 5000);
  const app::ProgramOutcome outcome = app::RunProgram({"CREATE"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(run.keys.KeysLeft(), 1u);  // waited for, not read
  EXPECT_LE(run.keys.waits, 10);       // blocked in the wait, no polling loop

  // While it waited: the frame and the message, black on light grey.
  const platform::ScreenBuffer& shown = run.keys.picture;
  EXPECT_EQ(RowOf(shown, 10, 21, 39), "\xD6" + std::string(37, '\xC4') + "\xB7");
  EXPECT_EQ(RowOf(shown, 11, 21, 39), "\xBA \xFE Can't find configuration file ! \xFE \xBA");
  EXPECT_EQ(RowOf(shown, 12, 21, 39), "\xD3" + std::string(37, '\xC4') + "\xBD");
  for (int row = 10; row <= 12; ++row) {
    for (int column = 21; column <= 59; ++column) {
      EXPECT_EQ(shown.At(column, row).attribute, 0x70) << column << "," << row;
    }
  }
  EXPECT_EQ(shown.At(20, 11).attribute, 0x07);
  EXPECT_EQ(shown.At(22, 13).attribute, 0x07);  // no shadow

  // Closed again: the cleared screen is back.
  for (int row = 10; row <= 12; ++row) {
    EXPECT_EQ(RowOf(run.machine.Screen(), row, 21, 39), std::string(39, ' '));
  }
}

TEST_F(MissingConfigTest, WithoutATerminalTheMessageIsALine) {
  PicturedRun run(false);
  run.keys.TypeChar(27);
  const app::ProgramOutcome outcome = app::RunProgram({"CREATE"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(run.display.PlainTextSeen(), "\xFE Can't find configuration file ! \xFE\n");
}

}  // namespace
