#pragma once

#include "app/create/screen_writer.h"
#include "app/model/news_block.h"

namespace app {

// Writes one page of the ASCII news screen: 20 lines of 75 characters that draw the same frame
// in plain code page 437, with the subject padded or cut to 51 characters and each text line to
// 62, so that nothing overwrites the frame. The last line ends with the byte 01.
void WriteAsciiPage(ScreenWriter& out, const NewsBlock& block);

}  // namespace app
