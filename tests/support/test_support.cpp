/*
 * Runs programs in a forked child and builds their inputs: scratch folders, files and 7z archives.
 * Run forks, lets SetUpChild shape the child before exec, collects both output pipes through Drain
 * and only then reaps the child. The archive makers write their items into a temporary folder and
 * start the 7z command through that same Run, turning a nonzero exit code into an exception.
 * PatchItemNames needs no command: it edits the archive's bytes directly and then recomputes the
 * two checksums that cover them.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quendle-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Tests may run the program as another user.
  chmod(path_.c_str(), 0777);
}

// The calls that take `ignored` report errors there instead of throwing, as an exception leaving a
// destructor would end the test runner.
TempDir::~TempDir() {
  std::error_code ignored;
  // Restore access to whatever a test locked, so that everything can go.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Setting permissions follows links, so a link is skipped lest its target, perhaps outside
    // this directory, be changed.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view relative) const {
  return path_ + "/" + std::string(relative);
}

void WriteFile(const std::string& path, std::string_view content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A root that is missing or can't be opened gives an empty list, not an exception. Links to
// directories are listed without the '/' and not entered.
std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> entries;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::string relative = fs::relative(it->path(), root).string();
    if (it->is_directory() && !it->is_symlink()) relative += '/';
    entries.push_back(relative);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

namespace {

// _exit rather than exit: the child holds a copy of the runner's stdio buffers and exit handlers,
// which must not be flushed or run twice. 127 is also what a shell returns for a command it can't
// find.
[[noreturn]] void ChildFailed(const char* what) {
  const std::string message = std::string("child setup failed: ") + what + "\n";
  (void)!write(STDERR_FILENO, message.data(), message.size());
  _exit(127);
}

// Runs in the forked child, before exec.
void SetUpChild(const RunOptions& options, int outPipe, int errPipe) {
  // Comes first, so a relative standardOutputPath, and a relative program path given to execvp,
  // are resolved in the new directory.
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
    ChildFailed("chdir");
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
    dup2(outPipe, STDOUT_FILENO);
  }
  // The copies dup2 makes lack the close-on-exec flag of the pipe ends, so the program keeps just
  // its standard descriptors.
  dup2(errPipe, STDERR_FILENO);
  if (options.closeStandardOutput) close(STDOUT_FILENO);
  if (!options.blockedSignals.empty()) {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : options.blockedSignals) sigaddset(&blocked, signal);
    if (sigprocmask(SIG_BLOCK, &blocked, nullptr) != 0) ChildFailed("sigprocmask");
  }
  // As a shell leaves them, whatever the test runner does: a write beyond a size limit raises
  // SIGXFSZ, which ends the process.
  for (const int signal : {SIGXFSZ, SIGPIPE}) ::signal(signal, SIG_DFL);
  // Must follow the loop above, or a SIGPIPE listed here would be set back to its default. Ignored
  // signals stay ignored across exec.
  for (const int signal : options.ignoredSignals) ::signal(signal, SIG_IGN);
  if (options.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                       static_cast<rlim_t>(options.fileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFailed("setrlimit");
  }
  // Last, so that the steps above still run with root's rights. Within it the user goes last too:
  // after setuid the child could no longer change its groups. Without root the option changes
  // nothing.
  if (options.unprivileged && geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
      ChildFailed("drop privileges");
  }
}

// Reads both pipes to their end.
void Drain(int outPipe, int errPipe, RunResult& result) {
  // Both pipes are polled together: reading one to its end first could hang, with the program
  // stuck writing to the other, full one.
  pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up arrives as POLLHUP, perhaps without POLLIN, so any event leads to a read, which
      // then returns 0 and closes the pipe. poll skips entries whose descriptor is -1.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

// `argv` needs at least the program's name, which execvp looks up in PATH when it has no slash. A
// failed exec shows up as exit code 127 with a message in `err`, not as an exception.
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
  // While the parent holds a write end, Drain would never see the end of that pipe.
  close(out[1]);
  close(err[1]);
  RunResult result;
  // Before waitpid, since a program blocked on a full pipe would never exit.
  Drain(out[0], err[0], result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string DefaultPassword() { return QUENDLE_DEFAULT_ARCHIVE_PASSWORD; }

std::string RealLibrary() {
  const char* library = std::getenv("QUENDLE_TEST_LIBRARY");
  return library != nullptr ? library : "/usr/lib/p7zip/7z.so";
}

namespace {

void Run7z(const std::vector<std::string>& argv, const std::string& workingDirectory = {}) {
  RunOptions options;
  options.workingDirectory = workingDirectory;
  // 7z reads the names of the files it adds in the locale's encoding.
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  const RunResult result = Run(argv, options);
  if (result.exitCode != 0)
    throw std::runtime_error("7z failed: " + result.out + result.err);
}

// Puts `items` where the 7z command will find them.
void Stage(const TempDir& staging, const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (item.path.ends_with('/')) fs::create_directories(staging / item.path);
    else WriteFile(staging / item.path, item.content);
  }
}

}  // namespace

void MakeArchive(const std::string& archive, const std::vector<Item>& items,
                 std::vector<std::string> switches) {
  // 7z runs inside the staging folder, so a relative `archive` would be created there and vanish
  // with it; pass an absolute path.
  TempDir staging;
  Stage(staging, items);
  std::vector<std::string> argv = {"7z", "a", "-bd", "-y"};
  argv.insert(argv.end(), switches.begin(), switches.end());
  // "." stores every name relative to the staging folder.
  argv.insert(argv.end(), {archive, "."});
  Run7z(argv, staging.Path());
}

void MakeDifferentialArchive(const std::string& base, const std::string& diff,
                             const std::vector<Item>& after, const std::string& password) {
  TempDir staging;
  Stage(staging, after);
  // Leave the base as it is (-u-); write to `diff` what is new or changed (states p0 q3 r2 x2
  // y2 z0 w2), with deletion markers for what is gone (q3).
  Run7z({"7z", "u", "-bd", "-y", "-p" + password, base, "-u-", "-up0q3r2x2y2z0w2!" + diff, "."},
        staging.Path());
}

void RenameItems(const std::string& archive,
                 const std::vector<std::pair<std::string, std::string>>& renames,
                 const std::string& password) {
  std::vector<std::string> argv = {"7z", "rn", "-bd", "-y", "-p" + password, archive};
  for (const auto& [from, to] : renames) {
    argv.push_back(from);
    argv.push_back(to);
  }
  Run7z(argv);
}

namespace {

// The bitwise, reflected CRC-32 that 7z uses. 0 - (crc & 1) is all ones when the low bit is set
// and zero otherwise, so the polynomial is applied without a branch. "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint64_t ReadLittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  // Goes from the last byte to the first: for 34 12 the value is 0x12, then 0x1234.
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void WriteLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes + std::string(2, '\0');  // as the header ends each name
}

}  // namespace

void PatchItemNames(const std::string& archive,
                    const std::vector<std::pair<std::u16string, std::u16string>>& renames) {
  // The signature header: 6 bytes of signature, 2 of version, the CRC of the 20 bytes that
  // follow, then the offset, size and CRC of the header proper, which lies after these 32.
  std::string bytes = ReadFile(archive);
  if (bytes.size() < 32) throw std::runtime_error("not a 7z archive: " + archive);
  // Bytes 12 to 19 hold the offset counted from the end of the signature header, so a stored 100
  // means byte 132 of the file.
  const std::uint64_t offset = 32 + ReadLittleEndian(std::string_view(bytes).substr(12, 8));
  const std::uint64_t size = ReadLittleEndian(std::string_view(bytes).substr(20, 8));
  if (offset + size > bytes.size()) throw std::runtime_error("cut short: " + archive);
  for (const auto& [from, to] : renames) {
    if (from.size() != to.size()) throw std::invalid_argument("names of different lengths");
    // The search starts at the header, past the packed data. The pattern includes the two zero
    // bytes that end a name, so "a" doesn't match the start of "ab".
    const std::size_t at = bytes.find(Utf16Le(from), offset);
    if (at == std::string::npos || at >= offset + size)
      throw std::runtime_error("no such name in a plain header: " + archive);
    // Replaces the units without their terminator. Equal lengths keep the header's size, and
    // everything after the name, in place.
    bytes.replace(at, 2 * to.size(), Utf16Le(to), 0, 2 * to.size());
  }
  // This order matters: the header's CRC at bytes 28 to 31 lies within the 20 bytes from 12 that
  // the next checksum covers.
  WriteLittleEndian32(bytes, 28, Crc32(std::string_view(bytes).substr(offset, size)));
  WriteLittleEndian32(bytes, 8, Crc32(std::string_view(bytes).substr(12, 20)));
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + archive);
}

}  // namespace test_support
