#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/config_file.h"

namespace app {

// A file named in the configuration that is also a file the run reads or writes in another
// role: writing it would destroy that file.
struct FileClash {
  ConfigLine line;        // the configuration line of the name that clashes
  std::string name;       // that name, as the file system sees it
  std::string_view role;  // what the file already is: "the news file"
  std::string Text() const { return name + " is " + std::string(role); }
};

// The two screens' names as the file system sees them. A configured name is code page 437
// text; it is turned into its file-system form here, once, and the names go on so to the clash
// checks and the open.
struct ScreenFiles {
  std::string ansi;
  std::string ascii;
};
ScreenFiles ScreenFileNames(const NewsConfig& config);

// The activity log's name as the run uses it: cut to 60 characters, the node number put in.
std::string LogFileSystemName(const NewsConfig& config, std::uint8_t node);

// The screens the run writes that are the configuration, the news or the other screen.
std::vector<FileClash> ScreenClashes(const ScreenFiles& screens, bool ansi, bool ascii);

// The log when it is the configuration, the news or one of the screens.
std::optional<FileClash> LogClash(const NewsConfig& config, const ScreenFiles& screens,
                                  std::uint8_t node);

}  // namespace app
