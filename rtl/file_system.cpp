#include "rtl/file_system.h"

#include "rtl/exceptions.h"
#include "rtl/file_handle.h"
#include "rtl/sys_error.h"

namespace rtl {

namespace {

// A drive's root keeps its delimiter: "C:" alone is the current folder of drive C, and "/"
// alone is the root.
std::string WithoutTrailingDelimiters(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && IsPathDelimiter(path[end - 1]) && !IsDriveDelimiter(path[end - 2])) --end;
  return path.substr(0, end);
}

}  // namespace

bool ForceDirectories(const std::string& path) {
  if (path.empty()) throw EInOutError("Unable to create directory");
  const std::string dir = WithoutTrailingDelimiters(path);
  // Try the deepest level first: in the usual case it is the only one missing.
  int error = CreateDirectoryLevel(dir);
  if (IsMissingDirectoryError(error)) {
    const std::string parent = ExtractFilePath(dir);
    if (!parent.empty() && parent != dir) {
      if (!ForceDirectories(parent)) return false;
      error = CreateDirectoryLevel(dir);
    }
  }
  if (error == 0) return true;
  SetLastOSError(error);
  return false;
}

std::string ExtractFilePath(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && !IsPathDelimiter(path[end - 1]) && !IsDriveDelimiter(path[end - 1])) --end;
  return path.substr(0, end);
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && IsPathDelimiter(path.back())) return path;
  return path + PathDelim;
}

}  // namespace rtl
