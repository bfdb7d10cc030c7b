#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

// A small file system of a given type made in a sparse image file and mounted through a loop
// device, for tests that need a file system's own behaviour (copy-on-write, a full disk).
// Unmounted (which frees the loop device) and removed when the object ends. Needs root, the
// type's mkfs and a loop device; without them it stays unmounted and says why.
class LoopFileSystem {
 public:
  // The image and the mount point go in `folder`; mkfsArguments come before the image's name.
  LoopFileSystem(const std::filesystem::path& folder, const std::string& type, int megabytes,
                 const std::vector<std::string>& mkfsArguments = {});
  ~LoopFileSystem();
  LoopFileSystem(const LoopFileSystem&) = delete;
  LoopFileSystem& operator=(const LoopFileSystem&) = delete;

  explicit operator bool() const { return mounted_; }
  const std::string& WhyNot() const { return whyNot_; }
  const std::filesystem::path& Path() const { return mountPoint_; }

  // Bytes an unprivileged writer may still take.
  std::uintmax_t FreeBytes() const;
  // Fills the file system with a file of that name until `leftBytes` are free; true when it got
  // there.
  bool FillUntil(std::uintmax_t leftBytes, const std::string& name = "filler") const;
  // Makes what is written so far count in the free space (syncfs).
  void Sync() const;

 private:
  std::filesystem::path image_;
  std::filesystem::path mountPoint_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace testkit
