#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary folder that is the current directory for the
// object's lifetime; the previous current directory comes back and the folder is removed after.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Whole-file helpers for byte-for-byte comparisons.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Runs the check in a forked child that has given up root for the unprivileged user and group
// 65534; true when the check returned true there. Tests run as root, so permission checks only
// bite after this.
bool RunUnprivileged(const std::function<bool()>& check);
