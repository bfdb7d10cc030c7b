#pragma once

#include "app/model/config_file.h"
#include "platform/pc/devices.h"
#include "ui/user_interface.h"

// The three pages that the configuration menu opens. They change NewsConfig in memory only.
namespace app {

// What the configuration screens work on: the run's toolkit and its configuration.
struct ConfigScreens {
  ui::UserInterface& ui;
  NewsConfig& config;
};

// Each page is opened by the menu's key (Return) and gives back the key the menu looks at when
// the page is left.
platform::PcKey SiteInfoPage(ConfigScreens& screens, platform::PcKey key);
platform::PcKey FileNamesPage(ConfigScreens& screens, platform::PcKey key);
platform::PcKey ColorsPage(ConfigScreens& screens, platform::PcKey key);

}  // namespace app
