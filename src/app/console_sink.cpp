/*
 * Lets code that writes to a ByteSink write to the text console; closing the sink does nothing
 * there.
 */
#include "app/console_sink.h"

#include "platform/text_console.h"

namespace app {
namespace {

class ConsoleSink : public platform::ByteSink {
 public:
  void Write(std::string_view bytes) override { platform::console::Write(bytes); }
  void Close() override {}
};

}  // namespace

std::unique_ptr<platform::ByteSink> ConsoleBytes() {
  return std::make_unique<ConsoleSink>();
}

}  // namespace app
