// The terminal key decoder on any bytes and any timing: every key it gives is a character or
// 0 and a scan code, and once the wait has passed nothing stays half decoded. A byte 0xFE in the
// input stands for "the short wait ran out" here.
#include <cstdint>
#include <cstdlib>

#include "platform/key_decoder.h"

namespace {
constexpr std::uint8_t kWaitMarker = 0xFE;

void TakeAll(platform::KeyDecoder& decoder) {
  while (decoder.HasKey()) {
    const platform::PcKey key = decoder.TakeKey();
    if (key.character != 0 && key.scan != 0) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::KeyDecoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kWaitMarker) {
      decoder.TimePassed();
    } else {
      decoder.Feed(data[i]);
    }
    TakeAll(decoder);
  }
  decoder.TimePassed();
  TakeAll(decoder);
  if (decoder.Incomplete()) std::abort();
  return 0;
}
