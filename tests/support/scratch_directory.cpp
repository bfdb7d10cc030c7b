/*
 * Gives a test its own temporary folder as the current directory and cleans up after it. The
 * constructor notes the old directory before changing it, and the destructor goes back there
 * before it deletes the tree. The current directory belongs to the whole process, so nested
 * objects must end in the reverse order of their making.
 */
#include "scratch_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testkit {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : ScratchDirectory("") {}

ScratchDirectory::ScratchDirectory(const std::string& workFolder) : previous_(fs::current_path()) {
  // mkdtemp replaces the six X's in place, so it needs a writable string, and the real name is
  // read back from it.
  std::string pattern = (fs::temp_directory_path() / "tidewell-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  root_ = pattern;
  fs::permissions(root_, fs::perms::all);
  work_ = root_;
  if (!workFolder.empty()) {
    work_ /= workFolder;
    fs::create_directory(work_);
  }
  fs::current_path(work_);
}

ScratchDirectory::~ScratchDirectory() {
  // Errors are dropped here, because an exception leaving a destructor would end the program.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  RemoveTree(root_);
}

void ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
  WriteBytes(work_ / name, bytes);
}

std::string ScratchDirectory::Read(const std::string& name) const {
  return ReadBytes(work_ / name);
}

std::vector<std::string> ScratchDirectory::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RemoveTree(const fs::path& path) {
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto entry = fs::recursive_directory_iterator(path, ignored);
       entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
    // The owner's bits come back before increment steps into the folder. Symlinks are left out,
    // since setting permissions follows them and would change a folder outside the tree.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(path, ignored);
}

}  // namespace testkit
