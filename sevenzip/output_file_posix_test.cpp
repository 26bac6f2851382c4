#include "sevenzip/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/exceptions.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// While it is written, the new file is no more open than the one it is to replace, and already
// belongs to its owner.
TEST(OutputFile, AReplacementIsNoMoreOpenThanTheStandingFileWhileItIsWritten) {
  test_support::TempDir dir;
  const std::string target = dir / "target";
  test_support::WriteFile(target, "old");
  chmod(target.c_str(), 0600);
  const bool root = geteuid() == 0;
  if (root) chown(target.c_str(), 65534, 65534);
  const auto output = sevenzip::OutputFile::Create(target, dir.Path());
  std::string temporary;
  for (const std::string& name : test_support::ListTree(dir.Path()))
    if (name.starts_with(".quendle-")) temporary = dir / name;
  struct stat st {};
  ASSERT_EQ(stat(temporary.c_str(), &st), 0) << temporary;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  output->Discard();
}

// The file replaced, but the old one left under a temporary name: that is no success.
TEST(OutputFile, IsNotCommittedWhenTheOldFileCannotBeRemovedAfterTheExchange) {
  test_support::TempDir dir;
  const std::string target = dir / "target";
  test_support::WriteFile(target, "old");
  const int raised = test_support::RunInChildRefusing({{SYS_unlink, EIO}, {SYS_unlinkat, EIO}}, [&] {
    const auto output = sevenzip::OutputFile::Create(target, dir.Path());
    if (output->Handle().Write("new", 3) != 0) return 2;
    try {
      output->Commit();
    } catch (const rtl::EFCreateError& e) {
      return e.Message() == "Cannot create file \"" + target + "\". Input/output error" ? 1 : 3;
    }
    return 0;
  });
  EXPECT_EQ(raised, 1);
}

}  // namespace
