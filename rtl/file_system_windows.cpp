#include "rtl/windows_api.h"

#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/sys_error.h"
#include "rtl/text.h"

namespace rtl {

const char PathDelim = '\\';

// The system reads '/' as a delimiter too.
bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }
bool IsDriveDelimiter(char c) { return c == ':'; }

namespace {

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

int Moved(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                         : static_cast<int>(GetLastError());
}

}  // namespace

bool FileExists(const std::string& path, bool followLink) {
  if (path.empty()) return false;
  const std::wstring wide = Utf8ToWide(path);
  const DWORD attributes = Attributes(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const bool isDirectory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return !isDirectory;
  if (!followLink) return true;  // the link itself
  if (isDirectory) return false;
  // A link counts by its target, which only opening it reaches; a target that another
  // process holds exists all the same.
  const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return true;
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = Attributes(Utf8ToWide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int CreateDirectoryLevel(const std::string& dir) {
  if (CreateDirectoryW(Utf8ToWide(dir).c_str(), nullptr)) return 0;
  const int error = static_cast<int>(GetLastError());
  // A root, or a folder someone else made meanwhile, is as good.
  return DirectoryExists(dir) ? 0 : error;
}

std::string ExpandFileName(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      const int error = static_cast<int>(GetLastError());
      throw EInOutError("Cannot get the full path of \"" + path + "\". " + SysErrorMessage(error), error);
    }
    if (length < full.size()) {
      full.resize(length);
      return WideToUtf8(full);
    }
    full.resize(length);
  }
}

int RemoveFile(const std::string& path) {
  return DeleteFileW(Utf8ToWide(path).c_str()) ? 0 : static_cast<int>(GetLastError());
}

int MoveReplacing(const std::string& from, const std::string& to) {
  const std::wstring replacement = Utf8ToWide(from);
  const std::wstring replaced = Utf8ToWide(to);
  // A link standing there is replaced itself, as a name: ReplaceFileW would reach through it
  // and take away the file it points at, which may lie anywhere.
  const DWORD attributes = Attributes(replaced);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return Moved(replacement, replaced);
  // A move would give the file the folder's inherited security and drop the standing file's
  // attributes; ReplaceFileW keeps both, and the creation time too. What it cannot merge (no
  // right to change the new file's security, say) leaves the file replaced as a move would.
  if (ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
    return 0;
  const DWORD error = GetLastError();
  // A move serves only where ReplaceFileW cannot: nothing stands there any more; the file
  // system does not do what ReplaceFileW asks of it; or the standing file is gone already
  // (with no backup name, ERROR_UNABLE_TO_MOVE_REPLACEMENT says so) and ours still has its
  // temporary name. Any other failure leaves both files as they were.
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED &&
      error != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
    return static_cast<int>(error);
  return Moved(replacement, replaced);
}

}  // namespace rtl
