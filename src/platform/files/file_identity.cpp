/*
 * Reduces a name to device and inode numbers, so that two spellings of one file can be told to be
 * the same. Links are followed first, then both the file and its folder are looked up. The
 * comparisons work on these stored values, so an identity goes stale when files are moved or made
 * afterwards.
 */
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
  const auto slash = target.rfind('/');
  std::string lastPart = slash == std::string::npos ? target : target.substr(slash + 1);
  struct stat folder {};
  // "a/" has an empty last part, and "." and ".." name folders, so none of them can be a new file.
  const bool inFolder = !lastPart.empty() && lastPart != "." && lastPart != ".." &&
                        stat(DirectoryOf(target).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      identity.kind = FileIdentity::Kind::kExisting;
      identity.device = info.st_dev;
      identity.inode = info.st_ino;
      if (inFolder) {
        identity.folderDevice = folder.st_dev;
        identity.folderInode = folder.st_ino;
        identity.entry = lastPart;
      }
    }
    // Something there that is not a regular file leaves with kind kNone.
    return identity;
  }
  if (inFolder) {
    identity = {FileIdentity::Kind::kNew,
                folder.st_dev,
                folder.st_ino,
                lastPart,
                folder.st_dev,
                folder.st_ino,
                lastPart};
  }
  return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  // Needed first: two kNone identities hold the same default zeros and would otherwise match.
  if (a.kind == FileIdentity::Kind::kNone || b.kind == FileIdentity::Kind::kNone) return false;
  // lastPart is empty for existing files, so two hard links match by inode alone; new names share
  // their folder's inode and need it.
  if (a.kind == b.kind && a.device == b.device && a.inode == b.inode && a.lastPart == b.lastPart) {
    return true;
  }
  // Catches an existing "News.ans" against a new "NEWS.ANS", whose kinds differ.
  return !a.entry.empty() && a.folderDevice == b.folderDevice && a.folderInode == b.folderInode &&
         strcasecmp(a.entry.c_str(), b.entry.c_str()) == 0;
}

bool IsNewNameInCurrentFolder(const FileIdentity& identity, const std::string& fixedName) {
  if (identity.kind != FileIdentity::Kind::kNew) return false;
  struct stat current {};
  // For a new name, device and inode are the folder's, hence the comparison with ".".
  return stat(".", &current) == 0 && current.st_dev == identity.device &&
         current.st_ino == identity.inode &&
         strcasecmp(identity.lastPart.c_str(), fixedName.c_str()) == 0;
}

}  // namespace platform
