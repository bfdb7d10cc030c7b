#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A file read from the start in pieces of the caller's size, as a screen is read page by page:
// a regular file can also go back to a place it passed, and give its last bytes. A failure
// ends the program with a RunError holding its DOS error number, as reading a whole file does.
class ByteReader {
 public:
  explicit ByteReader(const std::string& path);
  ~ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // Up to size bytes from the reading place on; 0 at the end of the file.
  std::size_t Read(char* data, std::size_t size);
  // A regular file, whose bytes can be read again; a pipe or a device cannot.
  bool CanSeek() const { return canSeek_; }
  // Only where CanSeek().
  void SeekTo(std::uint64_t offset);
  // The last bytes of a file that can seek (fewer when it is shorter), the reading place kept.
  std::string Tail(std::size_t size);

 private:
  std::string path_;
  int descriptor_ = -1;
  bool canSeek_ = false;
};

}  // namespace platform
