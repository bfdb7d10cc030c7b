#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>

struct XXH3_state_s;

// The steps of writing a finished temporary file into an old file in place.
namespace platform {

// A running checksum of bytes written one piece after another. Every byte of every screen goes
// through it, so it is a hash made for speed (XXH3, 64 bits), many times faster than a CRC.
class ContentChecksum {
 public:
  ContentChecksum();
  ~ContentChecksum();
  ContentChecksum(ContentChecksum&&) noexcept;
  ContentChecksum& operator=(ContentChecksum&&) noexcept;

  void Add(std::string_view bytes);
  std::uint64_t Value() const;

 private:
  struct StateFree {
    void operator()(XXH3_state_s* state) const;
  };
  std::unique_ptr<XXH3_state_s, StateFree> state_;
};

// 0 when the file's first `size` bytes (and no more) read back with this checksum, else the
// error: a file system that gives back other bytes than it took is a failing disk (EIO).
int VerifyReadBack(int descriptor, off_t size, std::uint64_t checksum);

// Copies the bytes from..to of one file into the same place of another; 0 or the error.
int CopyRange(int fromFile, int toFile, off_t from, off_t to);

// Writes the bytes at this place of the file; 0 or the error.
int WriteAt(int file, std::string_view bytes, off_t at);

// Room reserved past the end of a file (its size unchanged) for content that may not come.
class ReservedRoom {
 public:
  // Takes the room up to `end`; 0 or the error. A reservation that fails part way gives back
  // what it got before answering.
  int Take(int file, off_t end);
  // Gives back all the room taken: punched out, and where that leaves blocks past the end (a
  // file system that punches nothing past the end, or cannot punch on a full disk) cut off by
  // setting the old size again, with the old modification time put back.
  void GiveBack();
  bool Taken() const { return file_ >= 0; }

 private:
  int file_ = -1;
  off_t size_ = 0;
  off_t end_ = 0;
  blkcnt_t blocks_ = 0;
  struct timespec times_[2]{};
};

}  // namespace platform
