#pragma once

#include <optional>
#include <string>

#include "platform/pc/devices.h"
#include "platform/terminal/key_timing.h"
#include "platform/terminal/screen_presenter.h"

namespace platform {

// Where the shell's prompt goes after the last screen: where the screen's cursor stands (the
// next row when that is not the start of a row), or below the screen's last used row, for a
// message that must not cover the screen.
enum class EndPlace { kAtCursor, kBelowScreen };

// The emulated screen drawn on the terminal on standard output. A process in the background
// of its terminal draws nothing and rings nothing: it keeps the last screen and draws it whole
// once it is in the foreground again.
class TerminalDisplay : public CellDisplay {
 public:
  TerminalDisplay();

  std::optional<TerminalSize> Size() const override;
  void Show(const ScreenBuffer& screen) override;
  void ShowWhileBusy(const ScreenBuffer& screen) override;
  void Bell() override;
  bool HasRowBelowScreen() const override { return presenter_.Rows() > kScreenRows; }
  void SetLineBelowScreen(const std::optional<LineBelowScreen>& line) override {
    presenter_.SetLineBelow(line);
  }
  bool InBackground() override { return !InFront(); }

  // After a resize or a continue, or once in the foreground again, draws the last screen whole.
  void RepaintIfRequested();
  // Shows the final screen and puts the terminal's output back, the prompt at the place given.
  void Finish(const ScreenBuffer& screen, EndPlace place);
  // A run that ends without its final screen: the terminal put back as an ending signal would.
  void Abandon();

 private:
  bool InFront();
  bool TakeRepaintRequest();
  void ReadSize();
  void Send(const std::string& bytes);
  std::string ResetBelowLastScreen() const;

  ScreenPresenter presenter_;
  std::optional<ScreenBuffer> lastScreen_;
  bool backgrounded_ = false;
  BusyShowPace pace_;
};

}  // namespace platform
