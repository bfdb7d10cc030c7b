#include "app/config/config_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "app/config/config_pages.h"
#include "app/config/save_dialog.h"
#include "app/config/screen_keys.h"
#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/model/texts.h"
#include "platform/files/file_checks.h"
#include "platform/files/run_error.h"
#include "platform/pc/pc_colors.h"
#include "ui/row_selection.h"

namespace app {
namespace {

constexpr std::uint8_t kEntryColumn = 3;

constexpr int kFirstEntryRow = 7;

// One entry of the menu, on the menu's rows in the order of its table.
struct MenuEntry {
  std::string_view text;
  std::string_view highlighted;
  // None for Quit, which leaves through the save dialog.
  platform::PcKey (*open)(ConfigScreens& screens, platform::PcKey key);
};
constexpr std::array<MenuEntry, 5> kMenu{{
    {" Colors", " Colors", ColorsPage},
    {" FileNames", " FileNames", FileNamesPage},
    {" Site Info", " Site Info", SiteInfoPage},
    {" Program Info", " Program Info", ProgramInfoBox},
    {" Quit ", " Quit", nullptr},
}};
constexpr int kMenuEntries = static_cast<int>(kMenu.size());

void DrawTitle(const door::DoorConsole& door) {
  const platform::Surface& surface = door.Surface();
  door.DoorSetColor(platform::kLightRed);
  surface.WriteLine(std::string(79, '\xC4'));
  door.DoorSetColor(platform::kWhite);
  surface.WriteLine(std::string(22, ' ') + std::string(kVersionText) + " Configuration");
  door.DoorSetColor(platform::kLightBlue);
  surface.WriteLine(std::string(79, '\xC4'));
}

void DrawMenuBox(const door::DoorConsole& door) {
  const platform::Surface& surface = door.Surface();
  door.DoorSetColor(platform::kDarkGrey);
  surface.WriteLine("\xD5" + std::string(30, '\xCD') + "\xB8");
  for (int row = 0; row < kMenuEntries; ++row) {
    surface.WriteLine("\xB3" + std::string(30, ' ') + "\xB3");
  }
  surface.WriteLine("\xD4" + std::string(30, '\xCD') + "\xBE");
}

void DrawEntry(const door::DoorConsole& door, int row, bool selected) {
  const MenuEntry& entry = kMenu[static_cast<std::size_t>(row)];
  door.DoorSetColor(selected ? platform::kLightCyan : platform::kCyan);
  door.DoorGotoXY(kEntryColumn, static_cast<std::uint8_t>(kFirstEntryRow + row));
  door.Surface().WriteLine(selected ? entry.highlighted : entry.text);
}

// The default file is made only where no file of the name is there at all. One that is there
// but does not open for reading and writing (read-only, write-only, a directory) ends the run
// with its error: making the defaults in its place would lose the sysop's settings.
void MakeSureConfigFileExists() {
  if (FileExists(kConfigFileName)) return;
  const std::string path = ConfigFilePath();
  const platform::FileStatus check = platform::CheckReadingAndWriting(path);
  if (check.Ok()) return;
  if (check.Failure().Absent()) {
    CreateDefaultConfig();
  } else {
    throw platform::RunError(check.Failure().error, path);
  }
}

}  // namespace

runenv::CommandOutcome ConfigEditor(ui::UserInterface& ui, NewsConfig& config) {
  // Start-up may have shown the log's start line (a configuration without a log file name);
  // the menu and the pages sit on fixed rows, so the title goes over it from row 1.
  // A file that cannot be the configuration is refused before anything is drawn.
  MakeSureConfigFileExists();
  const door::DoorConsole& door = ui.door;
  door.DoorGotoXY(1, 1);
  DrawTitle(door);
  LoadConfig(config);
  door.Surface().WriteLine();
  door.Surface().WriteLine();
  DrawMenuBox(door);

  ConfigScreens screens{ui, config};
  ui::RowSelection selection(kMenuEntries);
  for (;;) {
    selection.DrawSelectedOver([&door](int row, bool selected) { DrawEntry(door, row, selected); });
    const MenuEntry& selected = kMenu[static_cast<std::size_t>(selection.Selected())];

    platform::PcKey key = ScreenKey(ui.keys.ReadUiKey());
    selection.Follow(key);
    if (key == platform::keys::kEnter) {
      if (selected.open == nullptr) return SaveDialog(screens);
      key = ScreenKey(selected.open(screens, key));
    }
    if (key == platform::keys::kEsc) return SaveDialog(screens);
  }
}

}  // namespace app
