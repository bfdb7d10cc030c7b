#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/file_result.h"

namespace platform {

// A file read from the start in pieces of the caller's size, as a screen is read page by page:
// a regular file can also go back to a place it passed, and give its last bytes.
class ByteReader {
 public:
  // Opens the file for reading (a folder is no file here).
  static FileResult<ByteReader> Open(const std::string& path);
  ~ByteReader();
  ByteReader(ByteReader&& other) noexcept;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ByteReader& operator=(ByteReader&&) = delete;

  // Up to size bytes from the reading place on; 0 at the end of the file.
  FileResult<std::size_t> Read(char* data, std::size_t size);
  // A regular file, whose bytes can be read again; a pipe or a device cannot.
  bool CanSeek() const { return canSeek_; }
  // Only where CanSeek().
  FileStatus SeekTo(std::uint64_t offset);
  // The last bytes of a file that can seek (fewer when it is shorter, or when they cannot be
  // read), and the offset they start at; the reading place kept.
  struct FileTail {
    std::uint64_t start = 0;
    std::string bytes;
  };
  FileTail Tail(std::size_t size);

 private:
  ByteReader(std::string path, int descriptor, bool canSeek)
      : path_(std::move(path)), descriptor_(descriptor), canSeek_(canSeek) {}

  std::string path_;
  int descriptor_ = -1;
  bool canSeek_ = false;
};

}  // namespace platform
