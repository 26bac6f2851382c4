// An open file of the operating system, closed when the object goes. Every operation reports
// the OS error it met (0 for none) rather than throwing, so that stream code called by the
// 7-Zip library can hand the failure on as a result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

// True when `osError` says that something already stands at the path.
bool IsAlreadyExistsError(int osError);
// True when `osError` says that a directory on the path is missing.
bool IsMissingDirectoryError(int osError);

// Writes all of `data` to the open file `native` (a descriptor; a handle on Windows), or fails
// with the OS error. Nothing but the system's own calls, so that a signal handler may use it.
int WriteAll(std::intptr_t native, const void* data, std::size_t size) noexcept;

enum class SeekOrigin : std::uint32_t { kBegin = 0, kCurrent = 1, kEnd = 2 };

class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  // Read access to an existing file; others may go on reading and writing it.
  static FileHandle OpenForReading(const std::string& path, int& error);
  // Creates a new file for reading and writing; fails when anything stands at `path`.
  static FileHandle CreateNew(const std::string& path, int& error);
  // The same, for a file that is to take the place of the file `standing` once it is written
  // (MoveReplacing). On POSIX it has the standing file's permission bits (never setuid, setgid
  // or sticky) and, where the process may, its owner and group from the start, so that no one
  // reads through it what the standing file keeps from them; a standing link lends it nothing.
  // On Windows nobody may open it while it is written, and the replacement gives it the
  // standing file's identity.
  static FileHandle CreateReplacement(const std::string& path, const std::string& standing,
                                      int& error);
  // Opens an existing file for writing without changing it, and without waiting on it.
  static FileHandle OpenExistingForWriting(const std::string& path, int& error);

  bool IsOpen() const noexcept;
  int Read(void* data, std::uint32_t size, std::uint32_t& done);
  // Writes all of `data` or fails.
  int Write(const void* data, std::uint32_t size);
  int Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t& position);
  int GetSize(std::uint64_t& size);
  int SetSize(std::uint64_t size);
  // Closes the file; an error the system reports only now is returned.
  int Close();

 private:
  using Native = std::intptr_t;
  explicit FileHandle(Native native) : native_(native) {}
  static constexpr Native kNone = -1;
  Native native_ = kNone;
};

}  // namespace rtl
