/*
 * Runs two windows over the configuration menu: one shows the credits, the other ends the editor.
 * The ending asks its question, closes the window, saves if told to, and then clears the screen
 * for the closing line. Its outcome carries an error code just when SaveConfig returned false.
 */
#include "app/config/save_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/model/config_file.h"
#include "app/model/texts.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_keys.h"
#include "runenv/run_environment.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr std::uint8_t kFrameStyle = 3;

struct InfoLine {
  int column;
  int row;
  std::uint8_t color;
  std::string_view text;
};
// The positions are screen coordinates, so they must move together with the window that
// ProgramInfoBox opens.
constexpr InfoLine kInfoLines[] = {
    {11, 11, 12, kInfoLine1},
    {19, 13, 10, kInfoLine2},
    {11, 15, 4, kInfoLine3},
    {15, 16, 1, kInfoLine4},
};

// The keys that say yes; an extended key is none of them.
constexpr std::array kYesKeys{platform::keys::Typed('y'), platform::keys::Typed('Y'),
                              platform::keys::kEnter};

// Return counts as yes, the default that the capital Y in the question shows; every other key, Esc
// included, means no.
bool SaysYes(platform::PcKey answer) {
  return std::find(kYesKeys.begin(), kYesKeys.end(), answer) != kYesKeys.end();
}

}  // namespace

platform::PcKey ProgramInfoBox(ConfigScreens& screens, platform::PcKey key) {
  const door::DoorConsole& door = screens.ui.door;
  screens.ui.windows.OpenWindowAnimated(10, 10, 63, 17, platform::kBlack, platform::kLightGrey,
                                        kFrameStyle);
  for (const InfoLine& line : kInfoLines) {
    door.Surface().WriteAt(line.column, line.row, line.color, platform::kLightGrey, line.text);
  }
  door.DoorWaitForKeyPressed();
  screens.ui.windows.CloseWindow();
  return key;
}

runenv::CommandOutcome SaveDialog(ConfigScreens& screens) {
  const door::DoorConsole& door = screens.ui.door;
  const platform::Surface& surface = door.Surface();
  screens.ui.windows.OpenWindowAnimated(31, 10, 55, 12, platform::kBlack, platform::kLightGrey,
                                        kFrameStyle);
  surface.WriteAt(32, 11, platform::kBlack, platform::kLightGrey, " Save Changes ? (Y/n) ");
  const platform::PcKey answer = door.DoorReadKey();
  screens.ui.windows.CloseWindow();
  // A no leaves saved true without calling SaveConfig. False therefore means one thing: a save was
  // asked for and did not replace the file.
  const bool saved = !SaysYes(answer) || SaveConfig(screens.config);

  door.DoorClearScreen();
  door.DoorSetColor(platform::kYellow);
  surface.WriteLine("\xFE Thanx for using " + std::string(kVersionText));
  for (int line = 0; line < 4; ++line) surface.WriteLine();
  // Another run saved the file while this one edited it: neither save is lost.
  if (!saved) {
    return {runenv::ExitCode::kConfigNotSaved,
            "tidewell: " + ConfigFilePath() +
                " changed on disk while it was edited and is left as it is; your changes are in " +
                EditsFileName()};
  }
  // Reached both after a save and after a no.
  return {};
}

}  // namespace app
