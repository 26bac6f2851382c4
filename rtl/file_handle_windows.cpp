#include "rtl/windows_api.h"

#include <utility>

#include "rtl/file_handle.h"
#include "rtl/text.h"

namespace rtl {

namespace {

HANDLE ToHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(GetLastError()); }

std::intptr_t Open(const std::string& path, DWORD access, DWORD sharing, DWORD disposition,
                   int& error) {
  const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), access, sharing, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  error = file == INVALID_HANDLE_VALUE ? LastError() : 0;
  return reinterpret_cast<std::intptr_t>(file);
}

// Others may go on reading and writing the archive while we read it; a file we write is shared
// with nobody while it is open, so that nobody sees it half-written.
constexpr DWORD kShareDenyNone = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kShareExclusive = 0;

}  // namespace

int WriteAll(std::intptr_t native, const void* data, std::size_t size) noexcept {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    // WriteFile takes 32 bits of size at a time.
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(ToHandle(native), p, chunk, &written, nullptr)) return LastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    p += written;
    size -= written;
  }
  return 0;
}

bool IsAlreadyExistsError(int osError) {
  return osError == ERROR_FILE_EXISTS || osError == ERROR_ALREADY_EXISTS;
}

bool IsMissingDirectoryError(int osError) { return osError == ERROR_PATH_NOT_FOUND; }

FileHandle FileHandle::OpenForReading(const std::string& path, int& error) {
  return FileHandle(Open(path, GENERIC_READ, kShareDenyNone, OPEN_EXISTING, error));
}

FileHandle FileHandle::CreateNew(const std::string& path, int& error) {
  return FileHandle(Open(path, GENERIC_READ | GENERIC_WRITE, kShareExclusive, CREATE_NEW, error));
}

FileHandle FileHandle::CreateReplacement(const std::string& path, const std::string&, int& error) {
  return CreateNew(path, error);
}

FileHandle FileHandle::OpenExistingForWriting(const std::string& path, int& error) {
  // Refused, as creating it would be, when the file is read-only or another process has it open.
  return FileHandle(Open(path, GENERIC_WRITE, kShareExclusive, OPEN_EXISTING, error));
}

int FileHandle::Read(void* data, std::uint32_t size, std::uint32_t& done) {
  DWORD read = 0;
  const bool ok = ReadFile(ToHandle(native_), data, size, &read, nullptr);
  done = ok ? read : 0;
  return ok ? 0 : LastError();
}

int FileHandle::Write(const void* data, std::uint32_t size) { return WriteAll(native_, data, size); }

int FileHandle::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t& position) {
  // The origins are FILE_BEGIN, FILE_CURRENT and FILE_END.
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER result;
  if (!SetFilePointerEx(ToHandle(native_), distance, &result, static_cast<DWORD>(origin)))
    return LastError();
  position = static_cast<std::uint64_t>(result.QuadPart);
  return 0;
}

int FileHandle::GetSize(std::uint64_t& size) {
  LARGE_INTEGER result;
  if (!GetFileSizeEx(ToHandle(native_), &result)) return LastError();
  size = static_cast<std::uint64_t>(result.QuadPart);
  return 0;
}

int FileHandle::SetSize(std::uint64_t size) {
  // The end is set at the file pointer; the pointer itself stays where it was.
  std::uint64_t position = 0;
  if (const int error = Seek(0, SeekOrigin::kCurrent, position); error != 0) return error;
  std::uint64_t ignored;
  if (const int error = Seek(static_cast<std::int64_t>(size), SeekOrigin::kBegin, ignored); error != 0)
    return error;
  const int error = SetEndOfFile(ToHandle(native_)) ? 0 : LastError();
  Seek(static_cast<std::int64_t>(position), SeekOrigin::kBegin, ignored);
  return error;
}

int FileHandle::Close() {
  if (native_ == kNone) return 0;
  return CloseHandle(ToHandle(std::exchange(native_, kNone))) ? 0 : LastError();
}

}  // namespace rtl
