#include "rtl/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/test_support.h"

namespace {

using test_support::TempDir;
using test_support::WriteFile;

TEST(FileExists, CountsFilesAndLinksToFilesButNoDirectories) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  mkdir((dir / "folder").c_str(), 0777);
  symlink("file", (dir / "to-file").c_str());
  symlink("folder", (dir / "to-folder").c_str());
  symlink("missing", (dir / "dangling").c_str());
  const struct {
    std::string path;
    bool followed;
    bool notFollowed;
  } cases[] = {
      {"", false, false},
      {dir / "file", true, true},
      {dir / "missing", false, false},
      {dir / "folder", false, false},
      {dir / "to-file", true, true},
      {dir / "to-folder", false, true},
      {dir / "dangling", false, true},
      {dir / "file/below", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::FileExists(c.path, true), c.followed) << c.path;
    EXPECT_EQ(rtl::FileExists(c.path, false), c.notFollowed) << c.path;
  }
}

TEST(ForceDirectories, CreatesEveryMissingLevel) {
  TempDir dir;
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a/b/c"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a/b/c"));
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a/b/c"));  // already there
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a/d/"));   // trailing delimiter
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a/d"));
  mkdir((dir / "real").c_str(), 0777);
  symlink("real", (dir / "link").c_str());
  EXPECT_TRUE(rtl::ForceDirectories(dir / "link/x"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "real/x"));
}

TEST(ForceDirectories, FailsWhereAFileStandsInTheWay) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  for (const std::string& path : {dir / "file", dir / "file/sub", dir / "file/sub/deeper"}) {
    errno = 0;
    EXPECT_FALSE(rtl::ForceDirectories(path)) << path;
    EXPECT_EQ(errno, ENOTDIR) << path;
  }
}

TEST(ForceDirectories, KeepsTheLevelsMadeBeforeAFailure) {
  TempDir dir;
  WriteFile(dir / "a/b", "x");
  EXPECT_FALSE(rtl::ForceDirectories(dir / "a/b/c"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a"));
}

TEST(PathNames, ExpandExtractAndDelimit) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = cwd;
  const struct {
    std::string path;
    std::string expanded;
  } expanded[] = {
      {"/abs/x.7z", "/abs/x.7z"},
      {"x.7z", here + "/x.7z"},
      {"./sub//x.7z", here + "/sub/x.7z"},
      {"sub/", here + "/sub/"},
      {"/a/../b", "/a/../b"},
      {"/", "/"},
  };
  for (const auto& c : expanded) EXPECT_EQ(rtl::ExpandFileName(c.path), c.expanded) << c.path;

  EXPECT_EQ(rtl::ExtractFilePath("/d/sub/x.txt"), "/d/sub/");
  EXPECT_EQ(rtl::ExtractFilePath("x.txt"), "");
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("/d"), "/d/");
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("/d/"), "/d/");
}

}  // namespace
