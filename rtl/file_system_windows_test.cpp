#include "rtl/file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/text.h"
#include "rtl/windows_api.h"
#include "tests/support/files.h"

namespace {

using test_support::ListTree;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using Tree = std::vector<std::string>;

// A link is a reparse point, which counts by its target when links are followed. Wine makes no
// links (its CreateSymbolicLinkW answers success and makes nothing); it shows the links that
// Linux makes, which the program tests try (FailsSilentlyWithExitCode0WhenAnInputFileIsMissing).
TEST(FileExists, CountsALinkByItsTargetWhenFollowingIt) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  CreateDirectoryW(rtl::Utf8ToWide(dir / "folder").c_str(), nullptr);
  const struct {
    const char* link;
    const char* target;
    DWORD kind;
    bool followed;
    bool notFollowed;
  } cases[] = {
      {"to-file", "file", 0, true, true},
      {"to-folder", "folder", SYMBOLIC_LINK_FLAG_DIRECTORY, false, true},
      {"dangling", "missing", 0, false, true},
  };
  int shown = 0;
  for (const auto& c : cases) {
    CreateSymbolicLinkW(rtl::Utf8ToWide(dir / c.link).c_str(), rtl::Utf8ToWide(dir / c.target).c_str(),
                        c.kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(rtl::Utf8ToWide(dir / c.link).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
      continue;  // not shown as a link here
    ++shown;
    EXPECT_EQ(rtl::FileExists(dir / c.link, true), c.followed) << c.link;
    EXPECT_EQ(rtl::FileExists(dir / c.link, false), c.notFollowed) << c.link;
  }
  if (shown == 0) GTEST_SKIP() << "no link is shown as a reparse point here";
}

TEST(ForceDirectories, FailsOnADriveThatDoesNotExist) {
  const DWORD drives = GetLogicalDrives();
  char letter = 'Z';
  while (letter > 'D' && (drives & (1u << (letter - 'A'))) != 0) --letter;
  ASSERT_EQ(drives & (1u << (letter - 'A')), 0u) << "every drive letter is taken";
  EXPECT_FALSE(rtl::ForceDirectories(std::string(1, letter) + ":\\dest\\sub"));
  EXPECT_NE(GetLastError(), 0u);
}

TEST(MoveReplacing, PutsTheFileInPlaceOfTheOneThatStoodThere) {
  TempDir dir;
  WriteFile(dir / "new", "new");
  WriteFile(dir / "old", "old");
  EXPECT_EQ(rtl::MoveReplacing(dir / "new", dir / "old"), 0);
  EXPECT_EQ(ReadFile(dir / "old"), "new");
  // Nor is the file that stood there kept under another name.
  EXPECT_EQ(ListTree(dir.Path()), Tree{"old"});
  // A file gone meanwhile leaves nothing to replace, which is no reason to fail.
  WriteFile(dir / "newer", "newer");
  EXPECT_EQ(rtl::MoveReplacing(dir / "newer", dir / "gone"), 0);
  EXPECT_EQ(ReadFile(dir / "gone"), "newer");
  EXPECT_EQ(ListTree(dir.Path()), (Tree{"gone", "old"}));
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), 0);
  EXPECT_EQ(rtl::RemoveFile(dir / "old"), ERROR_FILE_NOT_FOUND);
}

TEST(MoveReplacing, LeavesAFileThatMayNotBeReplacedAsItWas) {
  TempDir dir;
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

// A link is replaced as a name; the file it points at, which may lie anywhere, stays.
TEST(MoveReplacing, ReplacesALinkItselfAndLeavesItsTargetAlone) {
  TempDir dir;
  WriteFile(dir / "outside", "outside");
  WriteFile(dir / "new", "new");
  const std::wstring link = rtl::Utf8ToWide(dir / "link");
  CreateSymbolicLinkW(link.c_str(), rtl::Utf8ToWide(dir / "outside").c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = GetFileAttributesW(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    GTEST_SKIP() << "no link is shown as a reparse point here";
  EXPECT_EQ(rtl::MoveReplacing(dir / "new", dir / "link"), 0);
  EXPECT_EQ(ReadFile(dir / "link"), "new");
  EXPECT_EQ(ReadFile(dir / "outside"), "outside");
  EXPECT_EQ(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
}

// What a write in place would have kept. Wine's ReplaceFileW keeps none of it: it moves the new
// file over the old one, as MoveFileExW does.
TEST(MoveReplacing, GivesTheFileTheAttributesAndCreationTimeOfTheOneThatStoodThere) {
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr)
    GTEST_SKIP() << "Wine's ReplaceFileW keeps neither";
  TempDir dir;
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
