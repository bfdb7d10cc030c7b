/*
 * Makes one open file's extended attributes match another's and proves it by reading them back.
 * The attributes of a file are gathered into a sorted map, names first and then values, so that
 * two files can be compared as a whole. A file whose attributes cannot be read counts as a
 * failure, not as having none.
 */
#include "platform/files/file_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#ifdef TIDEWELL_HAVE_ATTR_COPY
#include <acl/libacl.h>
#include <attr/libattr.h>
#endif

namespace platform {
namespace {

// The security label is the system's to give each file; it is not the file's own to copy.
constexpr std::string_view kSystemLabel = "security.selinux";

using Attributes = std::map<std::string, std::string>;

// Asks for the size, then for the list, which may grow in between; after four such tries it gives
// up. A file system without attributes yields an empty list, other errors nullopt.
std::optional<std::vector<std::string>> NamesOf(int file) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = flistxattr(file, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = flistxattr(file, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grown meanwhile
    if (got < 0) return std::nullopt;
    std::vector<std::string> names;
    // Names end in a zero byte: "user.a" and "user.b" fill 14 bytes, with ends at 6 and 13, and
    // start reaches 14.
    for (std::size_t start = 0; start < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', start);
      if (end == std::string::npos) break;
      if (std::string_view(list).substr(start, end - start) != kSystemLabel) {
        names.push_back(list.substr(start, end - start));
      }
      start = end + 1;
    }
    return names;
  }
  return std::nullopt;
}

std::optional<Attributes> AttributesOf(int file) {
  const auto names = NamesOf(file);
  if (!names) return std::nullopt;
  Attributes attributes;
  for (const std::string& name : *names) {
    const ssize_t size = fgetxattr(file, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(file, name.c_str(), value.data(), value.size());
    // A value that changed size between the two calls gives no dependable copy.
    if (got != size) return std::nullopt;
    attributes.emplace(name, std::move(value));
  }
  return attributes;
}

}  // namespace

bool CopyAttributesExactly(int oldFile, const std::string& oldName, int newFile,
                           const std::string& newName) {
  const auto wanted = AttributesOf(oldFile);
  if (!wanted) return false;
#ifdef TIDEWELL_HAVE_ATTR_COPY
  // The ACL first (it also sets the mode bits it implies), then every other attribute; the
  // library's own check leaves the ACL to the first call.
  if (perm_copy_fd(oldName.c_str(), oldFile, newName.c_str(), newFile, nullptr) != 0) {
    return false;
  }
  if (!wanted->empty() &&
      attr_copy_fd(oldName.c_str(), oldFile, newName.c_str(), newFile, nullptr, nullptr) != 0) {
    return false;
  }
#else
  (void)oldName;
  (void)newName;
  // Nothing can be copied here, so only an old file without attributes goes on.
  if (!wanted->empty()) return false;
#endif
  const auto made = AttributesOf(newFile);
  if (!made) return false;
  // The loop runs over a map read earlier, so removing attributes does not disturb it.
  for (const auto& [name, value] : *made) {
    if (!wanted->contains(name) && fremovexattr(newFile, name.c_str()) != 0) return false;
  }
  // Read afresh after the removals; a failed read is nullopt and so never equals wanted.
  return AttributesOf(newFile) == wanted;
}

}  // namespace platform
