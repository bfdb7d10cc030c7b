/*
 * Takes copies of the watched screen around the scripted keyboard's own waiting and reading.
 */
#include "editor_run.h"

namespace testkit {

bool PicturingKeys::WaitForKey(int timeoutMilliseconds) {
  // Copied before the base call, which throws once the script is empty: the final screen is kept
  // even then.
  if (screen_ != nullptr) atWait_ = *screen_;
  ++waits_;
  return ScriptedKeyboard::WaitForKey(timeoutMilliseconds);
}

platform::PcKey PicturingKeys::ReadKey() {
  if (screen_ != nullptr && KeysLeft() > 0) atKey_.push_back(*screen_);
  return ScriptedKeyboard::ReadKey();
}

bool RunHasAttribute(const platform::ScreenBuffer& screen, int row, int column, int length,
                     std::uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (screen.At(c, row).attribute != attribute) return false;
  }
  return true;
}

}  // namespace testkit
