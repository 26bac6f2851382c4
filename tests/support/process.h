// Running a program as a user's shell would start it, for the tests that see the program as
// its callers do: arguments and environment in; exit code, standard output and error out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct RunOptions {
  std::string workingDirectory;
  // Variables to set, or to remove when the value is nullopt.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  bool closeStandardOutput = false;
  std::string standardOutputPath;  // instead of capturing it
  long long fileSizeLimit = -1;    // RLIMIT_FSIZE in bytes
  bool unprivileged = false;       // when run as root, run as nobody instead
  // Blocked or ignored when the program starts, as a parent may leave them; every other signal
  // takes its default action.
  std::vector<int> blockedSignals;
  std::vector<int> ignoredSignals;
};

struct RunResult {
  int exitCode = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

RunResult Run(const std::vector<std::string>& argv, const RunOptions& options = {});

// A system call that a child refuses, as a file system that lacks it would: its number and the
// error it gives, for every call or only for those whose argument `argument` is `value`.
struct Refusal {
  long call;
  int error;
  std::optional<unsigned> value = std::nullopt;
  unsigned argument = 0;
};

// Runs `body` in a child process in which the system refuses the `refusals`, and returns what
// `body` returned (0 to 255), or -1 when the child did not end by returning.
int RunInChildRefusing(const std::vector<Refusal>& refusals, const std::function<int()>& body);

}  // namespace test_support
