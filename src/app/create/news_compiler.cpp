#include "app/create/news_compiler.h"

#include <array>
#include <string>
#include <vector>

#include "app/create/ansi_page.h"
#include "app/create/ascii_page.h"
#include "app/create/screen_outputs.h"
#include "app/model/color_to_ansi.h"
#include "app/model/config_file.h"
#include "app/model/file_roles.h"
#include "app/model/news_block.h"
#include "app/model/texts.h"
#include "console/door_console.h"
#include "platform/files/folder_turn.h"
#include "platform/files/name_lookup.h"
#include "platform/files/run_error.h"
#include "platform/files/text_file_reader.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/surface.h"
#include "runenv/door_log.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

constexpr std::uint8_t kStatusRow = 8;
constexpr std::uint16_t kClosingPauseMilliseconds = 100;

// One settings row: the console shows it after a blank (and the two "NO ... Output" rows with
// a blank after them too); the log takes it as it is.
struct SettingRow {
  bool shown;
  std::string_view text;
  std::string_view value;
  std::string_view consoleEnd = {};
};

void ShowAndLog(const platform::Surface& console, const SettingRow& row,
                const runenv::ActivityLog& log) {
  const std::string line = std::string(row.text) + std::string(row.value);
  console.WriteGlyphLine(" " + line + std::string(row.consoleEnd));
  log.DoorLog(line);
}

void WriteTitle(const door::DoorConsole& door) {
  door.DoorClearScreen();
  door.DoorSetColor(platform::kYellow);
  door.Surface().WriteLine(" " + std::string(kVersionText) + " BulletinBoard-News Compiler ");
  door.DoorSetColor(platform::kLightCyan);
  door.Surface().WriteLine(" " + std::string(kCreditLine));
  door.Surface().WriteLine();
}

// Exactly four of the six rows apply, in this order, on rows 4 to 7.
void ShowSettings(const platform::Surface& console, const NewsConfig& config, bool ansi, bool ascii,
                  const runenv::ActivityLog& log) {
  const std::array<SettingRow, 6> rows{{
      {true, "\xFE Textcolor      : ", config.TextColor().View()},
      {true, "\xFE Subjectcolor   : ", config.SubjectColor().View()},
      {ansi, "\xFE ANSI-File      : ", config.AnsiOutput().View()},
      {ascii, "\xFE ASCII-File     : ", config.AsciiOutput().View()},
      {!ansi, "\xFE NO Ansi Output ! (-NOANS)", {}, " "},
      {!ascii, "\xFE NO Ascii Output ! (-NOASC)", {}, " "},
  }};
  for (const SettingRow& row : rows) {
    if (row.shown) ShowAndLog(console, row, log);
  }
}

}  // namespace

runenv::CommandOutcome CompileNews(const door::DoorConsole& door, std::string_view option,
                                   const NewsConfig& config, const ScreenFiles& screenFiles,
                                   const runenv::ActivityLog& log) {
  platform::Machine& machine = door.Machine();
  const platform::Surface& console = door.Surface();
  const bool ansi = option != "-NOANS";
  const bool ascii = option != "-NOASC";

  // A screen that is the news, the configuration or the other screen would destroy it: refused
  // before anything is written.
  const std::vector<FileClash> clashes = ScreenClashes(screenFiles, ansi, ascii);
  if (!clashes.empty()) {
    throw platform::RunError(platform::DosError::kAccessDenied, clashes.front().Text());
  }

  // The news is opened before the folder's turn is taken: opening a named pipe waits for its
  // writer, and the turn must not be held while waiting. Its failure counts where it always
  // did, after the settings are shown, so that a missing news file still leaves no screen
  // touched. Before each wait of a pipe the screen shows where the run stands.
  platform::FileResult<platform::TextFileReader> opened = platform::TextFileReader::Open(
      platform::FindNameIgnoringCase(kNewsFileName), [&machine] { machine.Refresh(); });

  // Runs in the same folder (nodes running the same event) take turns, so that both screens on
  // disk always come from one run.
  const platform::FolderTurn turn([&] {
    console.WriteLine(" Waiting for another run in this folder...");
    machine.Refresh();
  });
  WriteTitle(door);
  log.DoorLog("Compiling NewsScreen(s)");
  ShowSettings(console, config, ansi, ascii, log);
  console.WriteLine(" \xFE Creating... ");
  machine.Refresh();

  // The news file first: when it is missing no screen file has been touched.
  platform::TextFileReader news = std::move(opened).OrEndRun();
  ScreenOutputs screens(console,
                        ansi ? std::optional<std::string_view>(screenFiles.ansi) : std::nullopt,
                        ascii ? std::optional<std::string_view>(screenFiles.ascii) : std::nullopt);
  NewsBlock block;
  // The end is tested after the pages, so an empty file still gives one page.
  do {
    ReadNewsBlock(news, block).OrEndRun();
    const std::string_view textColor = ColorToAnsi(config.TextColor().View());
    const std::string_view subjectColor = ColorToAnsi(config.SubjectColor().View());
    if (ansi) WriteAnsiPage(screens.Ansi(), block, textColor, subjectColor);
    if (ascii) WriteAsciiPage(screens.Ascii(), block);
    machine.RefreshWhileBusy();
  } while (!news.AtEnd().OrEndRun());
  screens.Close();

  runenv::DoorDelay(machine, kClosingPauseMilliseconds);
  door.DoorGotoXY(1, kStatusRow);
  console.WriteLine(" \xFE Ready !      ");
  log.DoorLog("Finished Compiling ");
  door.DoorGotoXY(1, kStatusRow + 1);
  for (int line = 0; line < 3; ++line) console.WriteLine();
  if (const std::string separated = screens.SeparatedScreens(); !separated.empty()) {
    return {runenv::ExitCode::kDone, "tidewell: " + separated +
                                         " written as a copy of its own; its other names (hard "
                                         "links) keep the old screen"};
  }
  return {};
}

}  // namespace app
