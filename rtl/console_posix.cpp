#include <unistd.h>

#include <cerrno>

#include "rtl/console.h"

namespace rtl {

int WriteStandardFile(TextFile file, std::string_view text) {
  const int fd = file == TextFile::Output ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace rtl
