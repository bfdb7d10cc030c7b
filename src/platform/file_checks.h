#pragma once

#include <string_view>

namespace platform {

// True when the file can be opened for reading and writing and closed again.
bool OpensForReadingAndWriting(std::string_view path);

// True when the file can be opened for reading (a folder is no file here).
bool OpensForReading(std::string_view path);

// How a file fares when it is opened for reading and writing and closed again.
struct ReadWriteCheck {
  bool exists = false;  // false only when no file of that name is there at all
  int dosError = 0;     // 0 when it opened and closed; else why not, as a DOS error number
};
ReadWriteCheck CheckReadingAndWriting(std::string_view path);

}  // namespace platform
