// Scratch folders and files for the tests, on std::filesystem, so that the tests of either
// platform's build share them. Paths are UTF-8 strings with the platform's delimiter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A new folder under the system's temporary folder, open to every user (a test may run the
// program as another), removed with all it holds when the object goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::string& Path() const { return path_; }
  // The path of `relative` inside the folder.
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};

// Writes `content` to `path`, creating missing parent folders.
void WriteFile(const std::string& path, std::string_view content);
std::string ReadFile(const std::string& path);
// True when anything, a dangling link included, stands at `path`.
bool Exists(const std::string& path);
// Everything below `root` as paths relative to it, with '/' between their parts and folders
// ending in '/', sorted.
std::vector<std::string> ListTree(const std::string& root);

}  // namespace test_support
