// A new folder under the system's temporary folder for a Windows test, removed with all it
// holds when the object goes. Paths are UTF-8 with backslashes, as the program uses them.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "rtl/text.h"

namespace test_support {

class WindowsTempDir {
 public:
  WindowsTempDir() {
    std::random_device random;
    for (;;) {
      const auto candidate = std::filesystem::temp_directory_path() /
                             ("quendle-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) {
        path_ = candidate;
        break;
      }
    }
  }
  WindowsTempDir(const WindowsTempDir&) = delete;
  WindowsTempDir& operator=(const WindowsTempDir&) = delete;
  ~WindowsTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string Path() const { return rtl::WideToUtf8(path_.wstring()); }
  std::string operator/(std::string_view relative) const { return Path() + "\\" + std::string(relative); }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
