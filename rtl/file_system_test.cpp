#include "rtl/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "rtl/exceptions.h"
#include "rtl/sys_error.h"
#include "tests/support/files.h"

namespace {

using test_support::TempDir;
using test_support::WriteFile;

// The rows of a table that hold on one platform only say which.
enum Platform { kBoth, kPosix, kWindows };
bool OnThisPlatform(Platform platform) {
  const bool windows = rtl::PathDelim == '\\';
  return platform == kBoth || (platform == kWindows) == windows;
}

TEST(FileExists, CountsFilesButNoDirectories) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  std::filesystem::create_directory(dir / "folder");
  const struct {
    Platform platform;
    std::string path;
    bool exists;
  } cases[] = {
      {kBoth, "", false},
      {kBoth, dir / "file", true},
      {kBoth, dir / "missing", false},
      {kBoth, dir / "folder", false},
      {kBoth, dir / "file/below", false},
      {kWindows, dir.Path() + "/file", true},
      {kWindows, dir / "file\\below", false},
  };
  for (const auto& c : cases) {
    if (!OnThisPlatform(c.platform)) continue;
    EXPECT_EQ(rtl::FileExists(c.path, true), c.exists) << c.path;
    EXPECT_EQ(rtl::FileExists(c.path, false), c.exists) << c.path;
  }
}

TEST(ForceDirectories, RaisesForAnEmptyPath) {
  try {
    rtl::ForceDirectories("");
    FAIL() << "no exception";
  } catch (const rtl::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unable to create directory");
  }
}

TEST(ForceDirectories, CreatesEveryMissingLevel) {
  TempDir dir;
  const struct {
    Platform platform;
    const char* path;  // inside the scratch folder
    const char* made;  // with the platform's delimiter
  } cases[] = {
      {kPosix, "a/b/c", "a/b/c"},
      {kPosix, "a/b/c", "a/b/c"},  // already there
      {kPosix, "a/d/", "a/d"},     // a trailing delimiter
      {kWindows, "a\\b/c", "a\\b\\c"},
      {kWindows, "a\\b\\c", "a\\b\\c"},
      {kWindows, "a\\d\\", "a\\d"},
      {kWindows, "a/e/", "a\\e"},
  };
  for (const auto& c : cases) {
    if (!OnThisPlatform(c.platform)) continue;
    EXPECT_TRUE(rtl::ForceDirectories(dir / c.path)) << c.path;
    EXPECT_TRUE(rtl::DirectoryExists(dir / c.made)) << c.path;
  }
  // A root exists, and so does a drive's, with or without its delimiter given twice.
  const std::string root = std::filesystem::path(dir.Path()).root_path().string();
  EXPECT_TRUE(rtl::ForceDirectories(root)) << root;
  EXPECT_TRUE(rtl::ForceDirectories(root + rtl::PathDelim)) << root;
}

TEST(ForceDirectories, FailsWhereAFileStandsInTheWayAndKeepsTheLevelsMadeBefore) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  // What the system says of a file that stands where a folder should be.
  const int inTheWay = OnThisPlatform(kWindows) ? 183 /* ERROR_ALREADY_EXISTS */ : ENOTDIR;
  for (const char* path : {"file", "file/sub", "file/sub/deeper"}) {
    rtl::SetLastOSError(0);
    EXPECT_FALSE(rtl::ForceDirectories(dir / path)) << path;
    EXPECT_EQ(rtl::GetLastOSError(), inTheWay) << path;
  }
  WriteFile(dir / "a/b", "x");
  EXPECT_FALSE(rtl::ForceDirectories(dir / "a/b/c"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a"));
}

TEST(PathNames, ExpandExtractAndDelimit) {
  std::string here(reinterpret_cast<const char*>(std::filesystem::current_path().u8string().c_str()));
  here = rtl::IncludeTrailingPathDelimiter(here);
  const struct {
    Platform platform;
    std::string path;
    std::string expanded;
  } expanded[] = {
      {kPosix, "/abs/x.7z", "/abs/x.7z"},
      {kBoth, "x.7z", here + "x.7z"},
      {kPosix, "./sub//x.7z", here + "sub/x.7z"},
      {kPosix, "sub/", here + "sub/"},
      {kPosix, "/a/../b", "/a/../b"},  // a link before ".." would make the lexical answer wrong
      {kPosix, "/", "/"},
      {kWindows, "D:/a/./b//c.7z", "D:\\a\\b\\c.7z"},
      {kWindows, "D:\\a\\..\\b", "D:\\b"},
  };
  for (const auto& c : expanded) {
    if (OnThisPlatform(c.platform)) {
      EXPECT_EQ(rtl::ExpandFileName(c.path), c.expanded) << c.path;
    }
  }

  const struct {
    Platform platform;
    const char* path;
    const char* directory;
  } extracted[] = {
      {kBoth, "x.txt", ""},
      {kPosix, "/d/sub/x.txt", "/d/sub/"},
      {kPosix, "C:x.txt", ""},  // a colon is a character like any other
      {kPosix, "a\\b", ""},
      {kWindows, "D:\\d\\sub\\x.txt", "D:\\d\\sub\\"},
      {kWindows, "D:/d/x.txt", "D:/d/"},
      {kWindows, "D:x.txt", "D:"},
      {kWindows, "D:\\d\\", "D:\\d\\"},
  };
  for (const auto& c : extracted) {
    if (OnThisPlatform(c.platform)) {
      EXPECT_EQ(rtl::ExtractFilePath(c.path), c.directory) << c.path;
    }
  }

  const struct {
    Platform platform;
    const char* path;
    const char* delimited;
  } delimited[] = {
      {kPosix, "/d", "/d/"},
      {kPosix, "/d/", "/d/"},
      {kPosix, "d\\", "d\\/"},
      {kWindows, "D:\\d", "D:\\d\\"},
      {kWindows, "D:\\d\\", "D:\\d\\"},
      {kWindows, "D:/d/", "D:/d/"},
  };
  for (const auto& c : delimited) {
    if (OnThisPlatform(c.platform)) {
      EXPECT_EQ(rtl::IncludeTrailingPathDelimiter(c.path), c.delimited) << c.path;
    }
  }
  EXPECT_EQ(rtl::PathDelim, OnThisPlatform(kWindows) ? '\\' : '/');
}

}  // namespace
