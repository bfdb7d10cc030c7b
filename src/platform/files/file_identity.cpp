#include "platform/files/file_identity.h"

#include <strings.h>
#include <sys/stat.h>

#include "platform/files/own_streams.h"
#include "platform/files/path_text.h"

namespace platform {

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity identity;
  if (path.empty() || OwnStreamDescriptor(path)) return identity;
  const std::string target = ResolveLinks(path);
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      identity = {FileIdentity::Kind::kExisting, info.st_dev, info.st_ino, {}};
    }
    return identity;
  }
  const auto slash = target.rfind('/');
  std::string lastPart = slash == std::string::npos ? target : target.substr(slash + 1);
  if (lastPart.empty() || lastPart == "." || lastPart == "..") return identity;
  if (stat(DirectoryOf(target).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    identity = {FileIdentity::Kind::kNew, info.st_dev, info.st_ino, std::move(lastPart)};
  }
  return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.kind != FileIdentity::Kind::kNone && a.kind == b.kind && a.device == b.device &&
         a.inode == b.inode && a.lastPart == b.lastPart;
}

bool IsNewNameInCurrentFolder(const FileIdentity& identity, const std::string& fixedName) {
  if (identity.kind != FileIdentity::Kind::kNew) return false;
  struct stat current {};
  return stat(".", &current) == 0 && current.st_dev == identity.device &&
         current.st_ino == identity.inode &&
         strcasecmp(identity.lastPart.c_str(), fixedName.c_str()) == 0;
}

}  // namespace platform
