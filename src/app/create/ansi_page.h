#pragma once

#include <string_view>

#include "app/create/screen_writer.h"
#include "app/model/news_block.h"

namespace app {

// Writes one page of the ANSI news screen: 47 lines that draw the framed, coloured picture,
// then the subject and the nine text lines as read (not padded, not cut), each after its colour
// sequence (empty for an unknown colour).
void WriteAnsiPage(ScreenWriter& out, const NewsBlock& block, std::string_view textColor,
                   std::string_view subjectColor);

}  // namespace app
