#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "rtl/file_handle.h"

namespace rtl {

namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

std::intptr_t Open(const std::string& path, int flags, int& error, mode_t mode = 0666) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  error = fd < 0 ? errno : 0;
  return fd;
}

// Gives the new file `fd` the owner, group and permission bits of `standing` where it lacks
// them (the creation mask, a default ACL or a setgid folder may have given it others); the
// owner and group only where the process may. Returns 0 or the OS error.
int TakeOwnerAndMode(int fd, const struct stat& standing) {
  struct stat made;
  if (::fstat(fd, &made) != 0) return errno;
  constexpr uid_t kSameOwner = static_cast<uid_t>(-1);
  constexpr gid_t kSameGroup = static_cast<gid_t>(-1);
  const uid_t owner = standing.st_uid != made.st_uid ? standing.st_uid : kSameOwner;
  const gid_t group = standing.st_gid != made.st_gid ? standing.st_gid : kSameGroup;
  if ((owner != kSameOwner || group != kSameGroup) && ::fchown(fd, owner, group) != 0 &&
      owner != kSameOwner && group != kSameGroup)
    (void)::fchown(fd, kSameOwner, group);  // the group alone, where we may
  const mode_t mode = standing.st_mode & 0777;
  if (mode != (made.st_mode & 07777) && ::fchmod(fd, mode) != 0) return errno;
  return 0;
}

}  // namespace

int WriteAll(std::intptr_t native, const void* data, std::size_t size) noexcept {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(Fd(native), p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

bool IsAlreadyExistsError(int osError) { return osError == EEXIST; }
bool IsMissingDirectoryError(int osError) { return osError == ENOENT; }

FileHandle FileHandle::OpenForReading(const std::string& path, int& error) {
  // Non-blocking, so that a FIFO named as the archive fails to read instead of hanging.
  return FileHandle(Open(path, O_RDONLY | O_NONBLOCK, error));
}

FileHandle FileHandle::CreateNew(const std::string& path, int& error) {
  return FileHandle(Open(path, O_RDWR | O_CREAT | O_EXCL, error));
}

FileHandle FileHandle::CreateReplacement(const std::string& path, const std::string& standing,
                                         int& error) {
  struct stat old;
  if (::lstat(standing.c_str(), &old) != 0 || S_ISLNK(old.st_mode)) return CreateNew(path, error);
  // Never more open than the standing file while it is written; the creation mask may take
  // bits away, which are given back below.
  FileHandle file(Open(path, O_RDWR | O_CREAT | O_EXCL, error, old.st_mode & 0777));
  if (!file.IsOpen()) return file;
  if ((error = TakeOwnerAndMode(Fd(file.native_), old)) != 0) {
    file.Close();
    ::unlink(path.c_str());
  }
  return file;
}

FileHandle FileHandle::OpenExistingForWriting(const std::string& path, int& error) {
  // Non-blocking, so that a FIFO standing at `path` fails instead of waiting for a reader.
  return FileHandle(Open(path, O_WRONLY | O_NONBLOCK, error));
}

int FileHandle::Read(void* data, std::uint32_t size, std::uint32_t& done) {
  ssize_t n;
  do {
    n = ::read(Fd(native_), data, size);
  } while (n < 0 && errno == EINTR);
  done = n < 0 ? 0 : static_cast<std::uint32_t>(n);
  return n < 0 ? errno : 0;
}

int FileHandle::Write(const void* data, std::uint32_t size) { return WriteAll(native_, data, size); }

int FileHandle::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t& position) {
  const int whence = origin == SeekOrigin::kBegin ? SEEK_SET
                     : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                      : SEEK_END;
  const off_t result = ::lseek(Fd(native_), static_cast<off_t>(offset), whence);
  if (result < 0) return errno;
  position = static_cast<std::uint64_t>(result);
  return 0;
}

int FileHandle::GetSize(std::uint64_t& size) {
  struct stat st;
  if (::fstat(Fd(native_), &st) != 0) return errno;
  size = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

int FileHandle::SetSize(std::uint64_t size) {
  return ::ftruncate(Fd(native_), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int FileHandle::Close() {
  if (native_ == kNone) return 0;
  // Linux releases the descriptor even when close fails, so it is never retried.
  const int rc = ::close(Fd(std::exchange(native_, kNone)));
  return rc == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace rtl
