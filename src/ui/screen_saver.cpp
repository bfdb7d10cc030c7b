/*
 * Counts idle seconds by watching the seconds digits change, and past the timeout blanks random
 * cells while a clock jumps about. ClockStart has to come before the first ClockTick of a wait, as
 * it resets the count and the second to compare with. Each tick then draws with the count so far
 * before it looks for a new second.
 */
#include "ui/screen_saver.h"

#include "platform/pc/pc_colors.h"
#include "platform/pc/screen_buffer.h"
#include "util/date_time_text.h"
#include "util/text_routines.h"

namespace ui {
namespace {

constexpr int kClockTextLength = 8;  // "hh:mm:ss"

}  // namespace

util::CountedString ScreenSaver::ClockText() const {
  return util::ClockTimeText(machine_.SystemClock().Now());
}

int ScreenSaver::SecondsField() const {
  return util::ValOrZero(util::RightText(2, ClockText().View()).View());
}

int ScreenSaver::RandomFrom1To(int highest) const {
  return machine_.Random().Below(highest) + 1;
}

void ScreenSaver::PlaceClockAtRandom() {
  // With 80 columns and 8 characters the start lies in 1 to 73, so the text never runs past the
  // right edge.
  clockX_ = RandomFrom1To(platform::kScreenColumns - kClockTextLength + 1);
  clockY_ = RandomFrom1To(platform::kScreenRows);
}

void ScreenSaver::ClockStart() {
  idleSeconds_ = 0;
  lastSecond_ = SecondsField();
  PlaceClockAtRandom();
}

void ScreenSaver::ClockTick(std::uint16_t timeoutSeconds) {
  const int second = SecondsField();
  if (idleSeconds_ > timeoutSeconds) {
    const int column = RandomFrom1To(platform::kScreenColumns);
    const int row = RandomFrom1To(platform::kScreenRows);
    surface_.WriteAt(column, row, platform::kBlack, platform::kBlack, " ");
    // Drawn again on every tick, since the blanked cell may have been part of the clock.
    surface_.WriteAt(clockX_, clockY_, platform::kWhite, platform::kLightGrey, ClockText().View());
  }
  if (second == lastSecond_) return;
  lastSecond_ = SecondsField();
  ++idleSeconds_;
  if (idleSeconds_ <= timeoutSeconds) return;
  // The old place keeps a dim copy until the blanking reaches it.
  surface_.WriteAt(clockX_, clockY_, platform::kLightGrey, platform::kBlack, ClockText().View());
  PlaceClockAtRandom();
  surface_.WriteAt(clockX_, clockY_, platform::kWhite, platform::kLightGrey, ClockText().View());
  // With a timeout of 120 the count stays at 121, enough to keep the saver running.
  if (idleSeconds_ > timeoutSeconds + 1) idleSeconds_ = timeoutSeconds + 1;
}

}  // namespace ui
