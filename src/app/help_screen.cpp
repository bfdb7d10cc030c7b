#include "app/help_screen.h"

#include <array>
#include <string>

#include "app/texts.h"
#include "console/door_console.h"
#include "platform/text_console.h"
#include "runenv/door_log.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

constexpr std::uint8_t kYellow = 14;
constexpr std::uint8_t kLightCyan = 11;
constexpr std::uint8_t kLightGrey = 7;

}  // namespace

void ShowHelp() {
  using platform::console::WriteLine;
  console::DoorSetColor(kYellow);
  WriteLine(std::string(" ") + std::string(kVersionText) + " BulletinBoard-News Compiler ");
  console::DoorSetColor(kLightCyan);
  WriteLine(std::string(" ") + std::string(kCreditLine));
  WriteLine();
  console::DoorSetColor(kLightGrey);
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
  runenv::DoorLog("TideWell (Help) Finished ");
  runenv::EndProgram(0);
}

}  // namespace app
