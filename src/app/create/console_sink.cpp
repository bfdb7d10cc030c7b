#include "app/create/console_sink.h"

#include <algorithm>

#include "platform/pc/surface.h"

namespace app {
namespace {

class ConsoleSink : public platform::ByteSink {
 public:
  explicit ConsoleSink(const platform::Surface& console) : console_(console) {}

  // The page's own line ends act; every other byte, the news text's included, is a glyph.
  platform::FileStatus Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const std::size_t lineEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
      console_.WriteGlyphs(bytes.substr(0, lineEnd));
      if (lineEnd == bytes.size()) break;
      console_.Write(bytes.substr(lineEnd, 1));
      bytes.remove_prefix(lineEnd + 1);
    }
    return {};
  }
  platform::FileStatus Close() override { return {}; }

 private:
  platform::Surface console_;
};

}  // namespace

std::unique_ptr<platform::ByteSink> ConsoleBytes(const platform::Surface& console) {
  return std::make_unique<ConsoleSink>(console);
}

}  // namespace app
