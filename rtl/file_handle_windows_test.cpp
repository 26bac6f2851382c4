#include "rtl/file_handle.h"

#include <gtest/gtest.h>

#include "rtl/text.h"
#include "rtl/windows_api.h"
#include "tests/support/files.h"

namespace {

using rtl::FileHandle;
using test_support::TempDir;

// A second process's open of `path`, with the access and sharing it asks for.
bool OthersCanOpen(const std::string& path, DWORD access, DWORD sharing) {
  const HANDLE file = CreateFileW(rtl::Utf8ToWide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST(FileHandle, ANewFileIsCreatedOnlyWhereNothingStandsAndSharedWithNobody) {
  TempDir dir;
  int error;
  FileHandle file = FileHandle::CreateNew(dir / "new", error);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Write("abc", 3), 0);
  EXPECT_FALSE(OthersCanOpen(dir / "new", GENERIC_READ, kShareAll));
  EXPECT_FALSE(FileHandle::CreateNew(dir / "new", error).IsOpen());
  EXPECT_TRUE(rtl::IsAlreadyExistsError(error)) << error;
  EXPECT_EQ(file.Close(), 0);
  EXPECT_TRUE(OthersCanOpen(dir / "new", GENERIC_READ, kShareAll));
}

TEST(FileHandle, TheArchiveIsReadWhileOthersGoOnReadingAndWriting) {
  TempDir dir;
  int error;
  FileHandle::CreateNew(dir / "a.7z", error).Write("7z data", 7);
  FileHandle file = FileHandle::OpenForReading(dir / "a.7z", error);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_TRUE(OthersCanOpen(dir / "a.7z", GENERIC_READ | GENERIC_WRITE, kShareAll));
  char buffer[16];
  std::uint32_t done = 0;
  EXPECT_EQ(file.Read(buffer, sizeof buffer, done), 0);
  EXPECT_EQ(std::string(buffer, done), "7z data");
  EXPECT_FALSE(FileHandle::OpenForReading(dir / "missing", error).IsOpen());
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
}

TEST(FileHandle, AnExistingTargetHeldByAnotherProcessIsRefused) {
  TempDir dir;
  int error;
  FileHandle::CreateNew(dir / "target", error);
  EXPECT_TRUE(FileHandle::OpenExistingForWriting(dir / "target", error).IsOpen());
  const HANDLE held = CreateFileW(rtl::Utf8ToWide(dir / "target").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(FileHandle::OpenExistingForWriting(dir / "target", error).IsOpen());
  EXPECT_EQ(error, ERROR_SHARING_VIOLATION);
  CloseHandle(held);
}

TEST(FileHandle, SeeksSizesAndSetsTheSizeWithoutMovingThePosition) {
  TempDir dir;
  int error;
  FileHandle file = FileHandle::CreateNew(dir / "f", error);
  ASSERT_EQ(file.Write("0123456789", 10), 0);
  std::uint64_t position = 0;
  EXPECT_EQ(file.Seek(-4, rtl::SeekOrigin::kEnd, position), 0);
  EXPECT_EQ(position, 6u);
  EXPECT_EQ(file.SetSize(3), 0);
  std::uint64_t size = 0;
  EXPECT_EQ(file.GetSize(size), 0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(file.Seek(0, rtl::SeekOrigin::kCurrent, position), 0);
  EXPECT_EQ(position, 6u);
  EXPECT_EQ(file.SetSize(1 << 20), 0);
  EXPECT_EQ(file.GetSize(size), 0);
  EXPECT_EQ(size, 1u << 20);
  EXPECT_NE(file.Seek(-1, rtl::SeekOrigin::kBegin, position), 0);
}

}  // namespace
