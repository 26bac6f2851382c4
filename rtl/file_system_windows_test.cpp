#include "rtl/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// Every name in `dir`, sorted.
std::vector<std::string> Names(const WindowsTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rtl::Utf8ToWide(dir.Path())))
    names.push_back(rtl::WideToUtf8(entry.path().filename().wstring()));
  std::sort(names.begin(), names.end());
  return names;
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
  // Nor is the file that stood there kept under another name.
  EXPECT_EQ(Names(dir), std::vector<std::string>{"old"});
  // A file gone meanwhile leaves nothing to replace, which is no reason to fail.
  WriteFile(dir / "newer", "newer");
  EXPECT_EQ(rtl::MoveReplacing(dir / "newer", dir / "gone"), 0);
  EXPECT_EQ(ReadFile(dir / "gone"), "newer");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"gone", "old"}));
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), 0);
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), ERROR_FILE_NOT_FOUND);
}

TEST(MoveReplacing, LeavesAFileThatMayNotBeReplacedAsItWas) {
  WindowsTempDir dir;
  // The new file stays under its name, for the caller to remove.
  const auto expectRefused = [&](const std::string& standing) {
    WriteFile(dir / "new", "new");
    EXPECT_NE(rtl::MoveReplacing(dir / "new", standing), 0) << standing;
    EXPECT_EQ(ReadFile(dir / "new"), "new") << standing;
    EXPECT_EQ(rtl::RemoveFile(dir / "new"), 0) << standing;
  };
  const std::string readOnly = dir / "read-only";
  WriteFile(readOnly, "old");
  SetFileAttributesW(rtl::Utf8ToWide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  expectRefused(readOnly);
  EXPECT_EQ(ReadFile(readOnly), "old");
  SetFileAttributesW(rtl::Utf8ToWide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);

  const std::string held = dir / "held";
  WriteFile(held, "old");
  const HANDLE holder = CreateFileW(rtl::Utf8ToWide(held).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  expectRefused(held);
  CloseHandle(holder);
  EXPECT_EQ(ReadFile(held), "old");
}

// What a write in place would have kept. Wine's ReplaceFileW keeps none of it: it moves the new
// file over the old one, as MoveFileExW does.
TEST(MoveReplacing, GivesTheFileTheAttributesAndCreationTimeOfTheOneThatStoodThere) {
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr)
    GTEST_SKIP() << "Wine's ReplaceFileW keeps neither";
  WindowsTempDir dir;
  const std::wstring old = rtl::Utf8ToWide(dir / "old");
  WriteFile(dir / "old", "old");
  const HANDLE file = CreateFileW(old.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const FILETIME created = {0, 0x01c07700};  // in 2000
  ASSERT_TRUE(SetFileTime(file, &created, nullptr, nullptr));
  CloseHandle(file);
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesW(old.c_str(), kKept));
  WriteFile(dir / "new", "new");
  EXPECT_EQ(rtl::MoveReplacing(dir / "new", dir / "old"), 0);
  WIN32_FILE_ATTRIBUTE_DATA replaced{};
  ASSERT_TRUE(GetFileAttributesExW(old.c_str(), GetFileExInfoStandard, &replaced));
  EXPECT_EQ(replaced.dwFileAttributes & kKept, kKept);
  EXPECT_EQ(CompareFileTime(&replaced.ftCreationTime, &created), 0);
  EXPECT_EQ(ReadFile(dir / "old"), "new");
  SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
