#include "app/missing_config_window.h"

#include "app/model/config_file.h"
#include "console/door_console.h"
#include "platform/files/file_checks.h"
#include "platform/files/run_error.h"
#include "platform/pc/pc_colors.h"
#include "runenv/run_environment.h"
#include "ui/direct_write.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr std::uint8_t kFrameStyle = 3;

}  // namespace

runenv::CommandOutcome ShowMissingConfigWindow(ui::Windows& windows) {
  windows.OpenWindowAnimated(21, 10, 59, 12, platform::kBlack, platform::kLightGrey, kFrameStyle);
  ui::WriteAt(23, 11, platform::kBlack, platform::kLightGrey,
              "\xFE Can't find configuration file ! \xFE");
  // The key only ends the wait; it stays unread.
  door::DoorWaitForKeyPressed();
  windows.CloseWindow();
  // The window is what the sysop sees; the exit code tells a script: none there at all, or one
  // that cannot be used (unreadable, read-only, not a regular file).
  const platform::FileStatus check = platform::CheckReadingAndWriting(ConfigFilePath());
  const bool exists = check.Ok() || !check.Failure().Absent();
  return {runenv::ExitCodeOf(exists ? platform::DosError::kAccessDenied
                                    : platform::DosError::kFileNotFound)};
}

}  // namespace app
