#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/program.h"

namespace rtl {

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

void StartUp() {
  // A closed standard file would be handed to the next file we open, and the error line
  // written into it. Hold its place with a descriptor that refuses writes, so that writing
  // to it fails as writing to a closed file does.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int placeholder = open("/dev/null", O_RDONLY);
      if (placeholder >= 0 && placeholder != fd) {
        dup2(placeholder, fd);
        close(placeholder);
      }
    }
  }
  // A reader gone from a pipe, or a file grown to the size limit, shows as a failed write to
  // report, not as a silent death.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void ShutDown() {}

std::string ModuleName() {
  const std::string path = ParamStr(0);
  return path.substr(path.rfind('/') + 1);
}

}  // namespace rtl
