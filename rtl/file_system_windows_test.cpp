#include "rtl/file_system.h"

#include <gtest/gtest.h>

#include "rtl/file_handle.h"
#include "rtl/text.h"
#include "rtl/windows_api.h"
#include "tests/support/windows_temp_dir.h"

namespace {

using test_support::WindowsTempDir;

void WriteFile(const std::string& path, std::string_view content) {
  int error;
  rtl::FileHandle file = rtl::FileHandle::CreateNew(path, error);
  ASSERT_TRUE(file.IsOpen()) << path << " " << error;
  ASSERT_EQ(file.Write(content.data(), static_cast<std::uint32_t>(content.size())), 0);
}

std::string ReadFile(const std::string& path) {
  int error;
  rtl::FileHandle file = rtl::FileHandle::OpenForReading(path, error);
  std::string content(4096, '\0');
  std::uint32_t done = 0;
  file.Read(content.data(), static_cast<std::uint32_t>(content.size()), done);
  content.resize(done);
  return content;
}

TEST(FileExists, CountsFilesButNoDirectories) {
  WindowsTempDir dir;
  WriteFile(dir / "file", "x");
  CreateDirectoryW(rtl::Utf8ToWide(dir / "folder").c_str(), nullptr);
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {"", false},
      {dir / "file", true},
      {dir.Path() + "/file", true},
      {dir / "missing", false},
      {dir / "folder", false},
      {dir / "file\\below", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::FileExists(c.path, true), c.exists) << c.path;
}

TEST(ForceDirectories, CreatesEveryMissingLevelReadingBothDelimiters) {
  WindowsTempDir dir;
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a\\b/c"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a\\b\\c"));
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a\\b\\c"));  // already there
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a\\d\\"));   // trailing delimiter
  EXPECT_TRUE(rtl::ForceDirectories(dir / "a/e/"));
  EXPECT_TRUE(rtl::DirectoryExists(dir / "a\\d") && rtl::DirectoryExists(dir / "a\\e"));
  // A drive's root exists, with or without its delimiter given twice.
  EXPECT_TRUE(rtl::ForceDirectories(dir.Path().substr(0, 3)));
  EXPECT_TRUE(rtl::ForceDirectories(dir.Path().substr(0, 2) + "\\\\"));
}

TEST(ForceDirectories, FailsWhereAFileStandsInTheWay) {
  WindowsTempDir dir;
  WriteFile(dir / "file", "x");
  for (const std::string& path : {dir / "file", dir / "file\\sub", dir / "file\\sub\\deeper"}) {
    SetLastError(0);
    EXPECT_FALSE(rtl::ForceDirectories(path)) << path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << path;
  }
}

TEST(ForceDirectories, FailsOnADriveThatDoesNotExist) {
  const DWORD drives = GetLogicalDrives();
  char letter = 'Z';
  while (letter > 'D' && (drives & (1u << (letter - 'A'))) != 0) --letter;
  ASSERT_EQ(drives & (1u << (letter - 'A')), 0u) << "every drive letter is taken";
  EXPECT_FALSE(rtl::ForceDirectories(std::string(1, letter) + ":\\dest\\sub"));
  EXPECT_NE(GetLastError(), 0u);
}

TEST(PathNames, ExpandExtractAndDelimitWithBackslashesAndSlashes) {
  wchar_t cwd[MAX_PATH];
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, cwd), 0u);
  std::string here = rtl::WideToUtf8(cwd);
  if (!here.ends_with('\\')) here += '\\';
  EXPECT_EQ(rtl::ExpandFileName("x.7z"), here + "x.7z");
  EXPECT_EQ(rtl::ExpandFileName("D:/a/./b//c.7z"), "D:\\a\\b\\c.7z");
  EXPECT_EQ(rtl::ExpandFileName("D:\\a\\..\\b"), "D:\\b");

  const struct {
    const char* path;
    const char* directory;
  } extracted[] = {
      {"D:\\d\\sub\\x.txt", "D:\\d\\sub\\"}, {"D:/d/x.txt", "D:/d/"}, {"D:x.txt", "D:"},
      {"x.txt", ""},                         {"D:\\d\\", "D:\\d\\"},
  };
  for (const auto& c : extracted) EXPECT_EQ(rtl::ExtractFilePath(c.path), c.directory) << c.path;

  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("D:\\d"), "D:\\d\\");
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("D:\\d\\"), "D:\\d\\");
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("D:/d/"), "D:/d/");
  EXPECT_EQ(rtl::PathDelim, '\\');
}

TEST(MoveReplacing, PutsTheFileInPlaceOfTheOneThatStoodThere) {
  WindowsTempDir dir;
  WriteFile(dir / "new", "new");
  WriteFile(dir / "old", "old");
  EXPECT_EQ(rtl::MoveReplacing(dir / "new", dir / "old"), 0);
  EXPECT_EQ(ReadFile(dir / "old"), "new");
  EXPECT_FALSE(rtl::FileExists(dir / "new"));
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), 0);
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
