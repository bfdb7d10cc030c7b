#pragma once

// The three pages that the configuration menu opens. They change NewsConfig in memory only.
namespace app {

void SiteInfoPage();
void FileNamesPage();
void ColorsPage();

}  // namespace app
