#include "rtl/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/syscall.h>

#include <cerrno>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

using test_support::ListTree;
using test_support::ReadFile;
using test_support::Refusal;
using test_support::TempDir;
using test_support::WriteFile;
using Tree = std::vector<std::string>;

TEST(FileExists, CountsALinkByItsTargetWhenFollowingIt) {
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
      {dir / "to-file", true, true},
      {dir / "to-folder", false, true},
      {dir / "dangling", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::FileExists(c.path, true), c.followed) << c.path;
    EXPECT_EQ(rtl::FileExists(c.path, false), c.notFollowed) << c.path;
  }
}

TEST(ForceDirectories, FollowsALinkToAFolder) {
  TempDir dir;
  mkdir((dir / "real").c_str(), 0777);
  symlink("real", (dir / "link").c_str());
  EXPECT_TRUE(rtl::ForceDirectories(dir / "link/x"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "real/x"));
}

// Exchanging names is the common road; where the file system lacks it, a plain rename serves,
// and any other refusal leaves both files as they were.
TEST(MoveReplacing, FallsBackToARenameWhereTheFileSystemCannotExchangeNames) {
  const struct {
    int refusal;
    int result;
  } cases[] = {{EINVAL, 0}, {ENOSYS, 0}, {ENOTSUP, 0}, {EPERM, EPERM}, {EXDEV, EXDEV}};
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir / "new", "new");
    WriteFile(dir / "old", "old");
    const Refusal exchange{SYS_renameat2, c.refusal, RENAME_EXCHANGE, 4};
    EXPECT_EQ(test_support::RunInChildRefusing({exchange}, [&] { return rtl::MoveReplacing(dir / "new", dir / "old"); }),
              c.result)
        << c.refusal;
    EXPECT_EQ(ReadFile(dir / "old"), c.result == 0 ? "new" : "old") << c.refusal;
    EXPECT_EQ(ListTree(dir.Path()), c.result == 0 ? Tree{"old"} : (Tree{"new", "old"})) << c.refusal;
  }
}

// After the exchange the old file holds the new one's name; it may not stay there unreported,
// and the names go back.
TEST(MoveReplacing, FailsWhenTheOldFileCannotBeRemovedAfterTheExchange) {
  TempDir dir;
  WriteFile(dir / "new", "new");
  WriteFile(dir / "old", "old");
  const std::vector<Refusal> removal = {{SYS_unlink, EIO}, {SYS_unlinkat, EIO}};
  EXPECT_EQ(test_support::RunInChildRefusing(removal, [&] { return rtl::MoveReplacing(dir / "new", dir / "old"); }),
            EIO);
  EXPECT_EQ(ReadFile(dir / "old"), "old");
  EXPECT_EQ(ReadFile(dir / "new"), "new");
}

}  // namespace
