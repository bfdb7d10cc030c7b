#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "util/cp437.h"

namespace {

// PC and ANSI number red and blue the other way round; the table is its own inverse.
constexpr std::array<int, 8> kPcOfAnsi{0, 4, 2, 6, 1, 5, 3, 7};

void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int SetTermProp(VTermProp property, VTermValue* value, void* user) {
  auto* flags = static_cast<std::pair<bool*, int*>*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) *flags->first = value->boolean != 0;
  if (property == VTERM_PROP_CURSORSHAPE) *flags->second = value->number;
  return 1;
}

void WriteBack(const char* bytes, size_t length, void* user) {
  const int master = *static_cast<int*>(user);
  while (length > 0) {
    const ssize_t written = write(master, bytes, length);
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

VTermScreenCell CellAt(VTermScreen* screen, int column, int row) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

int PcColor(VTerm* vterm, VTermColor color, bool bold) {
  int index = -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) {
    index = color.indexed.idx;
  } else if (VTERM_COLOR_IS_RGB(&color)) {
    for (int i = 0; i < 16; ++i) {
      VTermColor entry{};
      vterm_state_get_palette_color(vterm_obtain_state(vterm), i, &entry);
      vterm_state_convert_color_to_rgb(vterm_obtain_state(vterm), &entry);
      if (entry.rgb.red == color.rgb.red && entry.rgb.green == color.rgb.green &&
          entry.rgb.blue == color.rgb.blue) {
        index = i;
        break;
      }
    }
  }
  if (index < 0 || index > 15) return -1;
  int pc = kPcOfAnsi[static_cast<std::size_t>(index % 8)] + (index >= 8 ? 8 : 0);
  if (bold && pc < 8) pc += 8;
  return pc;
}

}  // namespace

PtyTerminal::PtyTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  static const VTermScreenCallbacks callbacks{nullptr, nullptr, nullptr, SetTermProp,
                                              nullptr, nullptr, nullptr, nullptr};
  cursorFlags_ = {&cursorVisible_, &cursorShape_};
  vterm_screen_set_callbacks(screen_, &callbacks, &cursorFlags_);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vterm_, WriteBack, &master_);
}

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vterm_);
}

void PtyTerminal::Start(const std::vector<std::string>& argv, const std::string& workingDirectory,
                        const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> environment{
      std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
      std::string("HOME=") + (std::getenv("HOME") ? std::getenv("HOME") : "/"), "LANG=C.UTF-8",
      "TERM=xterm-256color"};
  for (const std::string& entry : extraEnvironment) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
    environment.push_back(entry);
  }
  std::vector<char*> argPointers;
  for (const std::string& arg : argv) argPointers.push_back(const_cast<char*>(arg.c_str()));
  argPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (const std::string& entry : environment)
    envPointers.push_back(const_cast<char*>(entry.c_str()));
  envPointers.push_back(nullptr);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  tcgetattr(slave, &modesAtStart_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    if (login_tty(slave) != 0) _exit(126);
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    // A crash a test provokes leaves no core file in the test's folder.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    execve(argPointers[0], argPointers.data(), envPointers.data());
    _exit(127);
  }
  close(slave);
}

void PtyTerminal::SendKeys(std::string_view bytes) {
  WriteBack(bytes.data(), bytes.size(), &master_);
}

void PtyTerminal::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the foreground group
}

long PtyTerminal::Pump(int waitMilliseconds) {
  if (outputEnded_) return -1;
  pollfd output{master_, POLLIN, 0};
  if (poll(&output, 1, waitMilliseconds) <= 0) return 0;
  char bytes[4096];
  const ssize_t got = read(master_, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  if (got <= 0) {
    // EIO: every holder of the slave side has closed it.
    outputEnded_ = true;
    return -1;
  }
  output_.append(bytes, static_cast<std::size_t>(got));
  vterm_input_write(vterm_, bytes, static_cast<std::size_t>(got));
  vterm_screen_flush_damage(screen_);
  return got;
}

void PtyTerminal::Reap(bool block) {
  if (exited_ || pid_ <= 0) return;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (done != pid_) return;
  exited_ = true;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool PtyTerminal::WaitUntil(const std::function<bool(const PtyTerminal&)>& predicate,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (predicate(*this)) return true;
    if (outputEnded_) {
      Reap(true);
      return predicate(*this);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return predicate(*this);
    const long got = Pump(static_cast<int>(std::min<long long>(left.count(), 20)));
    Reap(false);
    // The program has ended and nothing more comes (a descendant may still hold the terminal).
    if (exited_ && got == 0) outputEnded_ = true;
  }
}

bool PtyTerminal::WaitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&](const PtyTerminal& t) { return t.ScreenText().find(utf8) != std::string::npos; },
      timeout);
}

bool PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([](const PtyTerminal& t) { return t.outputEnded_ && t.exited_; }, timeout);
  return exited_;
}

std::string PtyTerminal::CellText(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  if (cell.chars[0] == 0) return " ";
  if (cell.chars[0] == static_cast<std::uint32_t>(-1)) return "";  // right half of a wide one
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

int PtyTerminal::Foreground(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) return cell.attrs.bold ? 15 : 7;
  return PcColor(vterm_, cell.fg, cell.attrs.bold);
}

int PtyTerminal::Background(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return 0;
  return PcColor(vterm_, cell.bg, false);
}

bool PtyTerminal::Blinks(int column, int row) const {
  return CellAt(screen_, column, row).attrs.blink != 0;
}

std::string PtyTerminal::RowText(int row) const {
  return RowText(row, 1, columns_);
}

std::string PtyTerminal::RowText(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= columns_; ++c) text += CellText(c, row);
  return text;
}

std::string PtyTerminal::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) text += '\n';
    text += RowText(row);
  }
  return text;
}

int PtyTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int PtyTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

termios PtyTerminal::CurrentModes() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  return util::GlyphsToUtf8(cp437);
}

std::string ModesDifference(const termios& before, const termios& after) {
  std::string difference;
  char line[96];
  const auto compare = [&](const char* name, unsigned long was, unsigned long is) {
    if (was == is) return;
    std::snprintf(line, sizeof line, "%s: %#lx before, %#lx after\n", name, was, is);
    difference += line;
  };
  compare("c_iflag", before.c_iflag, after.c_iflag);
  compare("c_oflag", before.c_oflag, after.c_oflag);
  compare("c_cflag", before.c_cflag, after.c_cflag);
  compare("c_lflag", before.c_lflag, after.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    const std::string name = "c_cc[" + std::to_string(i) + "]";
    compare(name.c_str(), before.c_cc[i], after.c_cc[i]);
  }
  return difference;
}
