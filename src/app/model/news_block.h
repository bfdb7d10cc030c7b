#pragma once

#include <array>
#include <string_view>

#include "platform/files/text_file_reader.h"
#include "util/counted_string.h"

// One page of news: ten lines of the news file, a subject and nine text lines.
namespace app {

inline constexpr std::string_view kNewsFileName = "Tidewell.txt";
inline constexpr std::size_t kNewsTextLines = 9;

using NewsTextLine = util::BasicCountedString<80>;

struct NewsBlock {
  util::CountedString subject;
  std::array<NewsTextLine, kNewsTextLines> textLines;
};

// Reads the next ten lines: each keeps what fits, and the rest of its line is skipped. Lines
// past the end of the file read as empty. A failed read stops at its line.
platform::FileStatus ReadNewsBlock(platform::TextFileReader& news, NewsBlock& block);

}  // namespace app
