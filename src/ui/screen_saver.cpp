#include "ui/screen_saver.h"

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/screen_buffer.h"
#include "ui/direct_write.h"
#include "util/date_time_text.h"
#include "util/text_routines.h"

namespace ui {
namespace {

constexpr int kClockTextLength = 8;  // "hh:mm:ss"

int lastSecond = 0;
int idleSeconds = 0;
int clockX = 1;
int clockY = 1;

util::CountedString ClockText() {
  return util::ClockTimeText(platform::TheMachine().SystemClock().Now());
}

int SecondsField() {
  return util::ValOrZero(util::RightText(2, ClockText().View()).View());
}

int RandomFrom1To(int highest) {
  return platform::TheMachine().Random().Below(highest) + 1;
}

void PlaceClockAtRandom() {
  clockX = RandomFrom1To(platform::kScreenColumns - kClockTextLength + 1);
  clockY = RandomFrom1To(platform::kScreenRows);
}

}  // namespace

void ClockStart() {
  idleSeconds = 0;
  lastSecond = SecondsField();
  PlaceClockAtRandom();
}

void ClockTick(std::uint16_t timeoutSeconds) {
  const int second = SecondsField();
  if (idleSeconds > timeoutSeconds) {
    const int column = RandomFrom1To(platform::kScreenColumns);
    const int row = RandomFrom1To(platform::kScreenRows);
    WriteAt(column, row, platform::kBlack, platform::kBlack, " ");
    WriteAt(clockX, clockY, platform::kWhite, platform::kLightGrey, ClockText().View());
  }
  if (second == lastSecond) return;
  lastSecond = SecondsField();
  ++idleSeconds;
  if (idleSeconds <= timeoutSeconds) return;
  // The old place keeps a dim copy until the blanking reaches it.
  WriteAt(clockX, clockY, platform::kLightGrey, platform::kBlack, ClockText().View());
  PlaceClockAtRandom();
  WriteAt(clockX, clockY, platform::kWhite, platform::kLightGrey, ClockText().View());
  if (idleSeconds > timeoutSeconds + 1) idleSeconds = timeoutSeconds + 1;
}

int ClockIdleSeconds() {
  return idleSeconds;
}

}  // namespace ui
