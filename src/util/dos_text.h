#pragma once

// What ends a line and a file in a DOS text file (the news, the configuration, the screens).
namespace util {

// Byte 26 (Ctrl-Z): a DOS text file ends there, and so does a screen: what follows it (a SAUCE
// record) is never read.
inline constexpr char kEndOfFileMark = 26;

// A line ends at CR or LF, and the last one at the end-of-file mark.
inline constexpr bool IsLineStop(char byte) {
  return byte == '\r' || byte == '\n' || byte == kEndOfFileMark;
}

}  // namespace util
