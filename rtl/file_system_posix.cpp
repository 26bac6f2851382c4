#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/sys_error.h"

namespace rtl {

const char PathDelim = '/';

bool IsPathDelimiter(char c) { return c == '/'; }
bool IsDriveDelimiter(char) { return false; }

namespace {

// Sized by the C library, which also finds a directory deeper than the system call reaches.
// Fails when the directory was removed, or a folder above it may not be read.
std::string CurrentDirectory() {
  const std::unique_ptr<char, decltype(&std::free)> directory(getcwd(nullptr, 0), &std::free);
  if (directory == nullptr) {
    const int error = errno;
    throw EInOutError("Cannot get the current directory. " + SysErrorMessage(error), error);
  }
  return directory.get();
}

// A replacement must neither open a private file to others nor hand it to whoever ran us: it
// takes the standing file's permission bits (never setuid, setgid or sticky) and, where the
// process may, its owner and group. What the new file got (from the umask, a default ACL or a
// setgid folder) is asked, so that no call is spent where it has them already. A standing link
// is replaced itself, and lends the new file nothing of what it points at.
int TakeOwnerAndMode(const std::string& path, const struct stat& standing) {
  if (S_ISLNK(standing.st_mode)) return 0;
  struct stat made;
  if (stat(path.c_str(), &made) != 0) return errno;
  constexpr uid_t kSameOwner = static_cast<uid_t>(-1);
  constexpr gid_t kSameGroup = static_cast<gid_t>(-1);
  const uid_t owner = standing.st_uid != made.st_uid ? standing.st_uid : kSameOwner;
  const gid_t group = standing.st_gid != made.st_gid ? standing.st_gid : kSameGroup;
  if ((owner != kSameOwner || group != kSameGroup) && chown(path.c_str(), owner, group) != 0 &&
      owner != kSameOwner && group != kSameGroup)
    (void)chown(path.c_str(), kSameOwner, group);  // the group alone, where we may
  const mode_t mode = standing.st_mode & 0777;
  if (mode != (made.st_mode & 07777) && chmod(path.c_str(), mode) != 0) return errno;
  return 0;
}

}  // namespace

bool FileExists(const std::string& path, bool followLink) {
  if (path.empty()) return false;
  struct stat st;
  const int rc = followLink ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  return rc == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CreateDirectoryLevel(const std::string& dir) {
  if (mkdir(dir.c_str(), 0777) == 0) return 0;
  if (errno != EEXIST) return errno;
  // A folder someone made meanwhile is as good; a file is in the way.
  return DirectoryExists(dir) ? 0 : ENOTDIR;
}

std::string ExpandFileName(const std::string& path) {
  std::string full;
  if (path.empty() || path[0] != '/') full = CurrentDirectory();
  // Dropping "." components and doubled delimiters leaves the same file; ".." is left alone,
  // since a link before it makes the lexical answer wrong.
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string_view part(path.data() + pos, next - pos);
    if (!part.empty() && part != ".") {
      if (full.empty() || full.back() != '/') full += '/';
      full += part;
    }
    pos = next + 1;
  }
  if (full.empty() || (path.ends_with('/') && full.back() != '/')) full += '/';
  return full;
}

int RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

int MoveReplacing(const std::string& from, const std::string& to) {
  struct stat standing;
  if (lstat(to.c_str(), &standing) == 0) {
    if (const int error = TakeOwnerAndMode(from, standing); error != 0) return error;
  }
  // Exchanging the names and then removing the old file is as atomic as a rename over it, and
  // spares ext4 the write-out it starts when a rename replaces an existing file.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    // The old file has our temporary name now: left standing, it would be a stray.
    return unlink(from.c_str()) == 0 ? 0 : errno;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace rtl
