#include "sevenzip/output_file.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>

#include "rtl/exceptions.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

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
