#include "app/model/news_block.h"

namespace app {

void ReadNewsBlock(platform::TextFileReader& news, NewsBlock& block) {
  news.ReadLine(block.subject);
  for (NewsTextLine& line : block.textLines) news.ReadLine(line);
}

}  // namespace app
