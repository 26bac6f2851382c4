#include "sevenzip/output_file.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace {

using test_support::ListTree;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// A name that something else took meanwhile is passed over for the next.
TEST(OutputFile, TakesTheNextTemporaryNameWhenOneIsTaken) {
  TempDir dir;
  const std::string target = dir / "target";
  WriteFile(target, "old");
  sevenzip::TemporaryNames foreseen(7);
  const std::string taken = foreseen.Next(target);
  WriteFile(taken, "someone else's");
  sevenzip::TemporaryNames names(7);
  const auto output = sevenzip::OutputFile::Create(target, dir.Path(), names);
  ASSERT_EQ(output->Handle().Write("new", 3), 0);
  output->Commit();
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ReadFile(taken), "someone else's");
  EXPECT_EQ(ListTree(dir.Path()).size(), 2u);
}

}  // namespace
