/*
 * Sets how long a late tail is still dropped, scaled from the escape wait.
 */
#include "platform/terminal/key_timing.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kLateTailWaits = 4;
constexpr std::chrono::milliseconds kShortestLateTail{100};
constexpr std::chrono::milliseconds kLongestLateTail{1000};

}  // namespace

// A 50 ms wait gives 200 ms; a 10 ms wait gives 40, raised to 100.
LateTailWindow::LateTailWindow(std::chrono::milliseconds escapeWait)
    : length_(std::clamp<std::chrono::milliseconds>(kLateTailWaits * escapeWait, kShortestLateTail,
                                                    kLongestLateTail)) {}

}  // namespace platform
