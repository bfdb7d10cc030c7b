#include "app/missing_config_window.h"

#include <string_view>

#include "app/model/config_file.h"
#include "platform/files/file_checks.h"
#include "platform/files/run_error.h"
#include "platform/pc/pc_colors.h"
#include "runenv/run_environment.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr std::uint8_t kFrameStyle = 3;
constexpr std::string_view kMessage = "\xFE Can't find configuration file ! \xFE";

}  // namespace

runenv::CommandOutcome ShowMissingConfigWindow(const door::DoorConsole& door,
                                               ui::Windows& windows) {
  // Only a sysop in front of the screen can read the window and press a key. Output that goes
  // elsewhere (a file, cron's mail) gets the message on standard error too, and nobody waits.
  platform::Machine& machine = door.Machine();
  const bool sysopWatches = machine.IsTerminal();
  if (sysopWatches) machine.StartReadingKeys();
  windows.OpenWindowAnimated(21, 10, 59, 12, platform::kBlack, platform::kLightGrey, kFrameStyle);
  door.Surface().WriteAt(23, 11, platform::kBlack, platform::kLightGrey, kMessage);
  // The key only ends the wait; it stays unread.
  if (sysopWatches) door.DoorWaitForKeyPressed();
  windows.CloseWindow();
  // The exit code tells a script: none there at all, or one that cannot be used (unreadable,
  // read-only, not a regular file); for the latter standard error says why.
  const platform::FileStatus check = platform::CheckReadingAndWriting(ConfigFilePath());
  const bool exists = check.Ok() || !check.Failure().Absent();
  runenv::CommandOutcome outcome{runenv::ExitCodeOf(exists ? platform::DosError::kAccessDenied
                                                           : platform::DosError::kFileNotFound)};
  if (!sysopWatches) outcome.notices.push_back(std::string(kMessage));
  if (exists) {
    outcome.report = platform::RunErrorReport(platform::DosError::kAccessDenied,
                                              check.Ok() ? ConfigFilePath() : check.Failure().name);
  }
  return outcome;
}

}  // namespace app
