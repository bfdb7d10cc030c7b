/*
 * Fills the caller's block in file order; after a failed read the lines beyond it keep their
 * earlier contents.
 */
#include "app/model/news_block.h"

namespace app {

platform::FileStatus ReadNewsBlock(platform::TextFileReader& news, NewsBlock& block) {
  if (platform::FileStatus read = news.ReadLine(block.subject); !read.Ok()) return read;
  for (NewsTextLine& line : block.textLines) {
    if (platform::FileStatus read = news.ReadLine(line); !read.Ok()) return read;
  }
  return {};
}

}  // namespace app
