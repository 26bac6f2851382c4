#include "sevenzip/streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "rtl/exceptions.h"
#include "tests/support/files.h"

namespace {

using sevenzip::FailureSlot;
using sevenzip::kOk;

template <class E>
std::string KeptMessage(FailureSlot& failures) {
  try {
    failures.RethrowIfAny();
  } catch (const E& e) {
    return e.Message();
  }
  return "(nothing kept)";
}

// A refused read must fail the library's call, not pass for the end of the file.
TEST(InFileStream, AReadTheSystemRefusesFailsAndKeepsItsCause) {
  test_support::TempDir dir;
  int error;
  // A directory opens for reading, but every read of it fails.
  rtl::FileHandle file = rtl::FileHandle::OpenForReading(dir.Path(), error);
  ASSERT_TRUE(file.IsOpen());
  const auto failures = std::make_shared<FailureSlot>();
  const auto stream = sevenzip::MakeCom<sevenzip::InFileStream>(std::move(file), "/x/a.7z", failures);
  char buffer[16];
  std::uint32_t processed = 99;
  EXPECT_NE(stream->Read(buffer, sizeof buffer, &processed), kOk);
  EXPECT_EQ(processed, 0u);
  EXPECT_EQ(KeptMessage<rtl::EReadError>(*failures), "Cannot read file \"/x/a.7z\". Is a directory");
}

TEST(OutFileStream, ARefusedWriteFailsNamingTheTargetAndIsNotCommitted) {
  test_support::TempDir dir;
  test_support::WriteFile(dir / "old", "old content");
  const auto failures = std::make_shared<FailureSlot>();
  // An existing target: the data goes to a temporary file beside it.
  const std::shared_ptr<sevenzip::OutputFile> output = sevenzip::OutputFile::Create(dir / "old", dir.Path());
  output->Handle().Close();  // every write now fails
  {
    const auto stream = sevenzip::MakeCom<sevenzip::OutFileStream>(output, failures);
    std::uint32_t processed = 99;
    EXPECT_NE(stream->Write("new", 3, &processed), kOk);
    EXPECT_EQ(processed, 0u);
  }
  EXPECT_EQ(KeptMessage<rtl::EWriteError>(*failures),
            "Cannot write file \"" + (dir / "old") + "\". Bad file descriptor");
  output->Discard();
  EXPECT_EQ(test_support::ListTree(dir.Path()), std::vector<std::string>{"old"});
  EXPECT_EQ(test_support::ReadFile(dir / "old"), "old content");
}

}  // namespace
