#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/files/byte_sink.h"
#include "platform/pc/screen_buffer.h"

namespace app {

// The web page beside the screen file, named after it and the name mark: NEWS.ANS gives
// NEWS.html, NEWS.ASC with the mark "-ascii" NEWS-ascii.html.
std::string WebPageFileName(std::string_view screenFileName, std::string_view nameMark = {});

// Writes the pages as one web page (web_page.h) beside the screen file, a page at a time as they
// are read, so that memory stays flat whatever the screen's size. The file is whole and renamed
// into place as the pictures are, only at Finish, which also names it on standard output. The
// title is the board's name (the configuration's, as code page 437 text), else the screen
// file's name.
class WebPageFile {
 public:
  WebPageFile(std::string_view screenFileName, std::string_view boardName,
              std::string_view nameMark = {});
  void Add(const platform::ScreenBuffer& page);
  void Finish();

 private:
  std::string name_;
  std::unique_ptr<platform::ByteSink> file_;
  int pages_ = 0;
};

}  // namespace app
