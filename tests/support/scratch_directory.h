#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// A fresh folder under the system's temporary folder, open to every user (so that an
// unprivileged child can work in it too), removed with everything in it at the end. The folder
// to work in is the current directory while the object lives; the previous one comes back after.
class ScratchDirectory {
 public:
  ScratchDirectory();
  // The work in a subfolder of that name: what a test keeps beside it (captured output, a log of
  // its own) never shows among the files it checks.
  explicit ScratchDirectory(const std::string& workFolder);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The folder to work in.
  const std::filesystem::path& Path() const { return work_; }
  // The scratch folder itself: the work folder, or the folder around it.
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path operator/(const std::string& name) const { return work_ / name; }

  // Whole files in the work folder, by name.
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;
  // The names in the work folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::filesystem::path work_;
};

// Whole-file helpers for byte-for-byte comparisons.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Removes a folder and everything in it, also folders that a test made read-only for itself.
void RemoveTree(const std::filesystem::path& path);

}  // namespace testkit
