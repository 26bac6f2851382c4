/*
 * Runs programs and test bodies in forked children and reports how they ended. Run creates two
 * pipes, forks, has SetUpChild prepare the child before exec, drains the pipes and only then waits
 * for the child. RunInChildRefusing builds a seccomp filter, forks, installs the filter in the
 * child and calls the body there without exec. In both, a child whose setup fails leaves through
 * ChildFailed.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace test_support {

namespace {

// The caller sees exit code 127. The message reaches RunResult::err only once SetUpChild has
// redirected standard error; before that it goes to the test runner's own.
[[noreturn]] void ChildFailed(const char* what) {
  const std::string message = std::string("child setup failed: ") + what + "\n";
  (void)!write(STDERR_FILENO, message.data(), message.size());
  // Not exit, which would run the parent's exit handlers and flush its copied buffers a second
  // time.
  _exit(127);
}

// Runs in the forked child, before exec.
void SetUpChild(const RunOptions& options, int outPipe, int errPipe) {
  // Comes first, so a relative standardOutputPath is resolved in the new folder.
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
    ChildFailed("chdir");
  // Changes only the child's copy. execvp searches PATH as it stands after this loop.
  for (const auto& [name, value] : options.environment) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
  if (!options.standardOutputPath.empty()) {
    const int fd = open(options.standardOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) ChildFailed("open standard output");
    dup2(fd, STDOUT_FILENO);
    close(fd);
  } else {
    // The descriptor that dup2 makes has no close-on-exec flag, so it survives exec while the
    // pipe's original ends close.
    dup2(outPipe, STDOUT_FILENO);
  }
  dup2(errPipe, STDERR_FILENO);
  // After the redirection, so that it wins over it. Drain then sees the end of output as soon as
  // exec closes the original end.
  if (options.closeStandardOutput) close(STDOUT_FILENO);
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : options.blockedSignals) sigaddset(&blocked, signal);
  // The mask survives exec. SIG_SETMASK replaces it whole, so signals the test runner had blocked
  // are unblocked unless listed.
  if (sigprocmask(SIG_SETMASK, &blocked, nullptr) != 0) ChildFailed("sigprocmask");
  // As a shell leaves them, whatever the test runner does (a write beyond a size limit raises
  // SIGXFSZ, which ends the process).
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  // Must follow the loop above, which would undo it. Ignored signals stay ignored across exec.
  for (const int signal : options.ignoredSignals) ::signal(signal, SIG_IGN);
  // A negative limit leaves the inherited one. The hard limit is lowered too, so an unprivileged
  // program cannot raise it again.
  if (options.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                       static_cast<rlim_t>(options.fileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFailed("setrlimit");
  }
  // Last, so that the steps above still have root's rights. Groups go before the user, since after
  // setuid the process may no longer change them.
  if (options.unprivileged && geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
      ChildFailed("drop privileges");
  }
}

// Reads both pipes to their end.
void Drain(int outPipe, int errPipe, RunResult& result) {
  // Both pipes are watched together: reading one to its end first could leave the child blocked on
  // the other, full one.
  pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      // Any event counts, since a closed pipe may report POLLHUP without POLLIN; the read then
      // returns 0 and ends that pipe.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe can keep its place in the array.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    SetUpChild(options, out[1], err[1]);
    execvp(args[0], args.data());
    ChildFailed("exec");
  }
  // While the parent holds a write end, the read end never reports end of file and Drain would not
  // return.
  close(out[1]);
  close(err[1]);
  RunResult result;
  // Before waitpid: a child with more output than a pipe holds blocks until someone reads, and
  // would never exit.
  Drain(out[0], err[0], result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

int RunInChildRefusing(const std::vector<Refusal>& refusals, const std::function<int()>& body) {
  // A filter of one block per refusal: the call's number, then its argument where one is
  // given, then the refusal; anything else is let through.
  std::vector<sock_filter> filter;
  for (const Refusal& refusal : refusals) {
    // Loaded anew in each block, because the block before may have left an argument in the
    // accumulator.
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    // Jumps count from the next instruction. With a value, three remain in the block (load,
    // compare, return); without one, just the return.
    const unsigned char toNextBlock = refusal.value ? 3 : 1;
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(refusal.call), 0, toNextBlock));
    if (refusal.value) {
      // The argument's low 32 bits, which come first on a little-endian machine.
      filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * refusal.argument)));
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, *refusal.value, 0, 1));
    }
    // The call is not carried out; the caller gets this error in errno. The first block that
    // matches decides.
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(refusal.error)));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Without no_new_privs the kernel refuses a filter from an unprivileged process.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      ChildFailed("seccomp");
    // Only the low 8 bits reach the parent: 256 would arrive as 0.
    _exit(body());
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
