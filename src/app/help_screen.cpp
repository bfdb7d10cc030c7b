/*
 * Writes the title, credit and usage rows through the door's surface, setting the colour before
 * each part, then logs one closing line.
 */
#include "app/help_screen.h"

#include <array>
#include <string>

#include "app/model/texts.h"
#include "console/door_console.h"
#include "platform/pc/pc_colors.h"
#include "runenv/door_log.h"

namespace app {

runenv::CommandOutcome ShowHelp(const door::DoorConsole& door, const runenv::ActivityLog& log) {
  // Called without text, it writes a blank row.
  const auto WriteLine = [&door](std::string_view text = {}) { door.Surface().WriteLine(text); };
  door.DoorSetColor(platform::kYellow);
  WriteLine(std::string(" ") + std::string(kVersionText) + " BulletinBoard-News Compiler ");
  door.DoorSetColor(platform::kLightCyan);
  WriteLine(std::string(" ") + std::string(kCreditLine));
  WriteLine();
  door.DoorSetColor(platform::kLightGrey);
  // The rows are strings, not views, because the CONFIG row is joined at run time and a view of
  // that temporary would dangle. A size above the number of rows would add blank lines at the end.
  const std::array<std::string, 13> usage{
      " Usage : ",
      "",
      "      TIDEWELL.EXE <COMMAND> <OPTION> ",
      "",
      " Commands : ",
      "",
      "      CREATE   Creates ANSI & ASCII Output screens",
      "      CONFIG   Configure " + std::string(kVersionText),
      "",
      " Options : ",
      "",
      "      -NOASC   Disable ascii output-screen",
      "      -NOANS   Disable ansi output-screen",
  };
  for (const std::string& row : usage) WriteLine(row);
  log.DoorLog("TideWell (Help) Finished ");
  return {};
}

}  // namespace app
