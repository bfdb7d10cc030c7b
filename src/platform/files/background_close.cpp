#include "platform/files/background_close.h"

#include <unistd.h>

#include "platform/signals/quiet_thread.h"

namespace platform {
namespace {

void CloseAll(const std::vector<int>& descriptors) {
  for (const int descriptor : descriptors) {
    if (descriptor >= 0) close(descriptor);
  }
}

}  // namespace

BackgroundClose::BackgroundClose(std::initializer_list<int> descriptors) {
  std::vector<int> toClose(descriptors);
  try {
    closer_ = StartQuietThread([toClose] { CloseAll(toClose); });
  } catch (...) {
    CloseAll(toClose);  // no thread to be had: closed here and now
  }
}

}  // namespace platform
