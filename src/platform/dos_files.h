#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/counted_string.h"

// Files as the program sees them: DOS text files read line by line, files written whole and
// put in place of the old ones, an activity log appended to, and DOS error numbers for every
// failure. Errors end the program with a platform::RunError.
namespace platform {

enum class FileOperation { kOpenForReading, kCreate, kRead, kWrite, kClose };

// The DOS error number for a system error during an operation on a file.
int DosErrorFor(int systemError, FileOperation operation, std::string_view path);
[[noreturn]] void FailFileOperation(int systemError, FileOperation operation,
                                    std::string_view path);

// True when the file can be opened for reading and writing and closed again.
bool OpensForReadingAndWriting(std::string_view path);

// How a file fares when it is opened for reading and writing and closed again.
struct ReadWriteCheck {
  bool exists = false;  // false only when no file of that name is there at all
  int dosError = 0;     // 0 when it opened and closed; else why not, as a DOS error number
};
ReadWriteCheck CheckReadingAndWriting(std::string_view path);

// Reads the whole file into bytes: 0 when it was read, else why not, as a DOS error number.
int ReadWholeFile(const std::string& path, std::string& bytes);
// True when the folder that a file name names (the current one when it names none) exists.
bool FolderOfNameExists(std::string_view path);

// An entry of the current directory whose name matches without regard to case (an exact
// match first, else the first such name in byte order), or the name itself when there is none.
std::string FindNameIgnoringCase(std::string_view name);

// Reads a DOS text file byte by byte through a fixed buffer, so memory stays the same for any
// size of file or line. A line ends at CR (one LF after it belongs to it), or at a lone LF;
// byte 26 ends the file.
class TextFileReader {
 public:
  static constexpr int kEndOfFileMark = 26;

  // Opens the file for reading; a failure ends the program with its DOS error number.
  explicit TextFileReader(std::string path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // At the physical end, or byte 26 is next.
  bool AtEnd();

  // Reads one line: its bytes up to the line end, byte 26 or the counted string's capacity,
  // then skips the rest of the line. At the end of the file the line reads as empty.
  template <std::size_t N>
  void ReadLine(util::BasicCountedString<N>& line) {
    char kept[N];
    line.Assign(std::string_view(kept, TakeLine(kept, N)));
  }

 private:
  std::size_t TakeLine(char* into, std::size_t capacity);
  int Peek();
  void Skip() { ++position_; }
  void Fill();

  std::string path_;
  int descriptor_ = -1;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool physicalEnd_ = false;
};

// Where a written file's bytes go: a file on disk, the standard output stream or the console.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Writes the pieces one after another; a file takes them in one gathered write, so that
  // pieces that stay in memory need not be copied together first.
  virtual void WriteGathered(std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces) Write(piece);
  }
  // Completes the output; for a file on disk this is when it takes the old file's place.
  virtual void Close() = 0;
};

// Writes a file whole: into a temporary file in the same folder, renamed over the old file by
// Close, so that a failure or an interrupt leaves the old file as it was. A name that is not a
// regular file (a device, a pipe) is written directly. A symbolic link stays a link.
std::unique_ptr<ByteSink> ReplaceFile(std::string path);

// The standard output stream, byte for byte.
std::unique_ptr<ByteSink> StandardOutputBytes();

// Appends the bytes to the file, creating it when missing; false on any failure.
bool AppendToFile(std::string_view path, std::string_view bytes);

// The current directory, and making a directory current again.
std::string CurrentDirectory();
bool ChangeDirectory(std::string_view path);

}  // namespace platform
