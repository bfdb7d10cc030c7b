#pragma once

#include <span>
#include <string_view>

// Writing a whole buffer to a descriptor, going on after interrupted and partial writes (and
// waiting when a non-blocking descriptor is full). Async-signal-safe, so the signal handlers
// use it too.
namespace platform {

// 0 when every byte is written, else the system error that stopped it.
int WriteAll(int descriptor, std::string_view bytes);
// The pieces one after another, in as few gathered writes as the system allows.
int WriteAllGathered(int descriptor, std::span<const std::string_view> pieces);

}  // namespace platform
