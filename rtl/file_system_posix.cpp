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
  // Exchanging the names and then removing the old file is as atomic as a rename over it, and
  // spares ext4 the write-out it starts when a rename replaces an existing file.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    // The old file has our temporary name now: left standing, it would be a stray. Then the
    // names go back, so that the failure leaves the standing file as it was.
    if (unlink(from.c_str()) == 0) return 0;
    const int error = errno;
    renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE);
    return error;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace rtl
