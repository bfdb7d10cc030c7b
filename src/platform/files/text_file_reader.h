#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_result.h"
#include "util/counted_string.h"

namespace platform {

// Reads a DOS text file byte by byte through a fixed buffer, so memory stays the same for any
// size of file or line. A line ends at CR (one LF after it belongs to it), or at a lone LF;
// byte 26 ends the file.
class TextFileReader {
 public:
  // What the run does before a read that may wait (a named pipe's writer or its data), such as
  // showing the screen where the run stands; nothing when no one watches.
  using BeforeWait = std::function<void()>;

  // Opens the file for reading (a folder is no file here).
  static FileResult<TextFileReader> Open(std::string path, BeforeWait beforeWait = {});
  ~TextFileReader();
  TextFileReader(TextFileReader&& other) noexcept;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  TextFileReader& operator=(TextFileReader&&) = delete;

  // At the physical end, or byte 26 is next.
  FileResult<bool> AtEnd();

  // Reads one line: its bytes up to the line end, byte 26 or the counted string's capacity,
  // then skips the rest of the line. At the end of the file the line reads as empty.
  template <std::size_t N>
  FileStatus ReadLine(util::BasicCountedString<N>& line) {
    line.AssignInPlace([this](char* into, std::size_t room) { return TakeLine(into, room); });
    return Status();
  }

 private:
  TextFileReader(std::string path, int descriptor, BeforeWait beforeWait);
  void NoteWait() const;

  std::size_t TakeLine(char* into, std::size_t capacity);
  int Peek();
  void Skip() { ++position_; }
  void Fill();
  FileStatus Status() const;

  std::string path_;
  int descriptor_ = -1;
  BeforeWait beforeWait_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool physicalEnd_ = false;
  int readError_ = 0;  // the system error that stopped the reading; it reads as the end
};

}  // namespace platform
