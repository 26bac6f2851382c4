#include <cerrno>
#include <cstring>

#include "rtl/sys_error.h"

namespace rtl {

std::string SysErrorMessage(int osError) {
  if (osError == 0) return {};
  char buffer[256];
  // GNU strerror_r may return a static string rather than fill the buffer.
  const std::string_view text = strerror_r(osError, buffer, sizeof buffer);
  // glibc makes up a text for a code it does not know; the system has none for it.
  if (text.starts_with("Unknown error")) return {};
  return TrimSystemText(text);
}

int GetLastOSError() { return errno; }
void SetLastOSError(int osError) { errno = osError; }

}  // namespace rtl
