// What the tests share: scratch directories, files, archives made with the 7z command, and
// running a program as a user would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// A new directory, removed with all it holds when the object goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::string& Path() const { return path_; }
  // The path of `relative` inside the directory.
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};

// Writes `content` to `path`, creating missing parent directories.
void WriteFile(const std::string& path, std::string_view content);
std::string ReadFile(const std::string& path);
// True when anything, a dangling link included, stands at `path`.
bool Exists(const std::string& path);
// Everything below `root` as paths relative to it, directories with a trailing '/', sorted.
std::vector<std::string> ListTree(const std::string& root);

struct RunOptions {
  std::string workingDirectory;
  // Variables to set, or to remove when the value is nullopt.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  bool closeStandardOutput = false;
  std::string standardOutputPath;  // instead of capturing it
  long long fileSizeLimit = -1;    // RLIMIT_FSIZE in bytes
  bool unprivileged = false;       // when run as root, run as nobody instead
  // Blocked or ignored when the program starts, as a parent may leave them; all others take
  // their default action.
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

// The password the program uses unless told otherwise.
std::string DefaultPassword();
// The real 7-Zip library file.
std::string RealLibrary();

struct Item {
  std::string path;  // a trailing '/' makes a folder
  std::string content;
};

// Makes a 7z archive of `items` with the 7z command; `switches` come before the archive name
// (by default, encryption with the default password).
void MakeArchive(const std::string& archive, const std::vector<Item>& items,
                 std::vector<std::string> switches = {"-p" + DefaultPassword()});
// Gives items new names, whatever they are: renames[i].first becomes renames[i].second.
void RenameItems(const std::string& archive,
                 const std::vector<std::pair<std::string, std::string>>& renames,
                 const std::string& password = DefaultPassword());
// Makes `diff`, the changes from the archive `base` to `after`: items new or changed in `after`,
// and a deletion marker (an "anti" item) for each item of `base` that `after` lacks.
void MakeDifferentialArchive(const std::string& base, const std::string& diff,
                             const std::vector<Item>& after,
                             const std::string& password = DefaultPassword());

// Gives items names that the 7z command cannot give, such as a lone surrogate, in an archive
// made with "-mhc=off" (its list of items plain): the UTF-16 units of each name renames[i].first
// are overwritten in place by those of renames[i].second, which has as many, and the header's
// checksums are made anew.
void PatchItemNames(const std::string& archive,
                    const std::vector<std::pair<std::u16string, std::u16string>>& renames);

}  // namespace test_support
