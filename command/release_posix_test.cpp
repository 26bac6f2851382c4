#include "command/release.h"

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "rtl/exceptions.h"
#include "tests/support/archives.h"
#include "tests/support/files.h"

namespace {

using test_support::Item;
using test_support::ListTree;
using test_support::MakeArchive;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using Tree = std::vector<std::string>;

bool IsLoaded(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// The process's open file descriptors, each with what it refers to.
std::map<int, std::string> OpenDescriptors() {
  std::map<int, std::string> descriptors;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return descriptors;
  const int own = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] == '.' || fd == own) continue;
    char target[4096];
    const ssize_t n = readlinkat(own, entry->d_name, target, sizeof target);
    descriptors[fd] = std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  closedir(dir);
  return descriptors;
}

void FlipByte(const std::string& path, long offset) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekg(offset);
  const char c = static_cast<char>(file.get() ^ 0xFF);
  file.seekp(offset);
  file.put(c);
}

const std::vector<Item> kNested = {
    {"top.txt", "top"},
    {"a/b/c/deep.txt", "deep"},
    {"a/sibling.bin", std::string(70000, 'z')},
    {"empty/", ""},
    {"a/empty-too/", ""},
};
const Tree kNestedTree = {"a/", "a/b/", "a/b/c/", "a/b/c/deep.txt", "a/sibling.bin", "top.txt"};

class ReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("QUENDLE_ARCHIVE_PASSWORD"); }
  void TearDown() override {
    unsetenv("QUENDLE_ARCHIVE_PASSWORD");
    unsetenv("FAKE_EXTRACT_FAULT");
    EXPECT_FALSE(IsLoaded(library)) << "the library stayed loaded";
  }

  // "True", "False", or the class name and message of what the routine raised.
  // Every road out of the routine also unloads the library and closes every file it opened.
  std::string Release(const std::string& lib, const std::string& arc, const std::string& dest) {
    const std::map<int, std::string> before = OpenDescriptors();
    std::string outcome;
    try {
      const LongBool result = ReleaseAsposeDLL(lib, arc, dest);
      EXPECT_TRUE(result == LongTrue || result == LongFalse);
      outcome = result != 0 ? "True" : "False";
    } catch (const rtl::Exception& e) {
      outcome = std::string(e.ClassName()) + ": " + e.Message();
    }
    EXPECT_EQ(OpenDescriptors(), before) << "after " << outcome;
    EXPECT_TRUE(lib.empty() || !IsLoaded(lib)) << "the library stayed loaded after " << outcome;
    return outcome;
  }
  std::string Release(const std::string& dest) { return Release(library, archive, dest); }
  std::string Release() { return Release(out); }

  TempDir dir;
  std::string library = test_support::RealLibrary();
  std::string archive = dir / "archive.7z";
  std::string out = dir / "out";
};

TEST_F(ReleaseTest, ExtractsEveryFileBelowTheDestinationButNoEmptyFolder) {
  MakeArchive(archive, kNested);
  for (const std::string& dest : {dir / "out", dir / "slash/"}) {
    EXPECT_EQ(Release(dest), "True");
    EXPECT_EQ(ListTree(dest), kNestedTree) << dest;
    EXPECT_EQ(ReadFile(dest + "/a/b/c/deep.txt"), "deep");
    EXPECT_EQ(ReadFile(dest + "/a/sibling.bin"), std::string(70000, 'z'));
  }
}

TEST_F(ReleaseTest, OverwritesFilesOfTheArchiveAndLeavesOthersAlone) {
  MakeArchive(archive, kNested);
  WriteFile(out + "/top.txt", "an older and longer top");
  WriteFile(out + "/a/b/c/deep.txt", "old");
  WriteFile(out + "/mine.txt", "mine");
  EXPECT_EQ(Release(), "True");
  EXPECT_EQ(ReadFile(out + "/top.txt"), "top");
  EXPECT_EQ(ReadFile(out + "/a/b/c/deep.txt"), "deep");
  EXPECT_EQ(ReadFile(out + "/mine.txt"), "mine");
  Tree expected = kNestedTree;
  expected.push_back("mine.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListTree(out), expected);  // no temporary file left
}

TEST_F(ReleaseTest, AnArchiveWithoutItemsCreatesOnlyTheDestination) {
  MakeArchive(archive, {});
  EXPECT_EQ(Release(dir / "new/dest"), "True");
  EXPECT_TRUE(test_support::Exists(dir / "new/dest"));
  EXPECT_EQ(ListTree(dir / "new/dest"), Tree{});
}

TEST_F(ReleaseTest, WritesNoItemWhosePathLeadsOutside) {
  const TempDir elsewhere;
  MakeArchive(archive, {{"1", "one"}, {"2", "two"}, {"3", "three"}, {"4", "four"}, {"ok.txt", "ok"}});
  test_support::RenameItems(archive, {{"1", "../up.txt"},
                                      {"2", "sub/../../../up2.txt"},
                                      {"3", elsewhere / "abs.txt"},
                                      {"4", "inside/../fine.txt"}});
  const std::string dest = dir / "deep/dest";
  EXPECT_EQ(Release(dest), "True");
  EXPECT_EQ(ListTree(dest), (Tree{"fine.txt", "ok.txt"}));
  EXPECT_EQ(ListTree(dir.Path()), (Tree{"archive.7z", "deep/", "deep/dest/", "deep/dest/fine.txt",
                                        "deep/dest/ok.txt"}));
  EXPECT_EQ(ListTree(elsewhere.Path()), Tree{});
}

TEST_F(ReleaseTest, ReturnsFalseAndLoadsNothingWhenAnInputFileIsMissing) {
  MakeArchive(archive, kNested);
  mkdir((dir / "folder").c_str(), 0777);
  symlink("folder", (dir / "folder-link").c_str());
  const struct {
    std::string lib, arc;
  } cases[] = {
      {"", ""},
      {"", archive},
      {dir / "missing.so", archive},
      {dir / "folder", archive},
      {dir / "folder-link", archive},
      {library, ""},
      {library, dir / "missing.7z"},
      {library, dir / "folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Release(c.lib, c.arc, out), "False") << c.lib << " " << c.arc;
    EXPECT_FALSE(IsLoaded(library));
  }
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ReleaseTest, RaisesForALibraryThatCannotServeAndUnloadsIt) {
  MakeArchive(archive, kNested);
  WriteFile(dir / "not-a-library.so", "plain text");
  const struct {
    std::string lib, outcome;
  } cases[] = {
      {dir / "not-a-library.so", "Exception: Error loading library " + (dir / "not-a-library.so")},
      {FAKE_NO_CREATE_OBJECT_LIBRARY, "Exception: " FAKE_NO_CREATE_OBJECT_LIBRARY " is not a 7z library"},
      {FAKE_NO_HANDLER_PROPERTY_LIBRARY,
       "Exception: " FAKE_NO_HANDLER_PROPERTY_LIBRARY " is not a Format library"},
      {FAKE_CREATE_OBJECT_FAILS_LIBRARY, "Exception: ClassFactory cannot supply requested class"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Release(c.lib, archive, out), c.outcome);
    EXPECT_FALSE(IsLoaded(c.lib)) << c.lib;
  }
  EXPECT_FALSE(test_support::Exists(out));
}

// An exception may not unwind through the library's callers unseen: it ends the release as the
// run-time library's class for foreign exceptions, and the item written before it stays.
TEST_F(ReleaseTest, RaisesWhatTheLibraryThrowsAsAnExternalException) {
  WriteFile(archive, "read by no one");
  library = FAKE_FAULTY_EXTRACT_LIBRARY;
  setenv("FAKE_EXTRACT_FAULT", "throw", 1);
  EXPECT_EQ(Release(), "EExternalException: External exception");
  EXPECT_EQ(ListTree(out), Tree{"first.txt"});
  EXPECT_EQ(ReadFile(out + "/first.txt"), "first item\n");
}

TEST_F(ReleaseTest, RaisesWhenTheLibraryRefusesTheArchive) {
  WriteFile(archive, std::string(1000, 'x'));
  EXPECT_EQ(Release(), "Exception: Incorrect function");
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ReleaseTest, RaisesForAnEmptyDestinationOnceTheArchiveIsOpen) {
  MakeArchive(archive, kNested);
  EXPECT_EQ(Release(""), "EInOutError: Unable to create directory");
}

// A destination that cannot be made is a failure, not a success with nothing extracted.
TEST_F(ReleaseTest, RaisesWhenTheDestinationCannotBeCreated) {
  MakeArchive(archive, kNested);
  WriteFile(dir / "file", "x");
  for (const std::string& dest : {dir / "file", dir / "file/sub"})
    EXPECT_EQ(Release(dest),
              "EInOutError: Unable to create directory \"" + dest + "\". Not a directory");
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

TEST_F(ReleaseTest, RaisesWhenAnItemsFileCannotBeCreated) {
  MakeArchive(archive, kNested);
  mkdir(out.c_str(), 0777);
  mkdir((out + "/top.txt").c_str(), 0777);  // a folder where the file belongs
  EXPECT_EQ(Release(), "EFCreateError: Cannot create file \"" + out + "/top.txt\". Is a directory");
  // What was written before stays.
  EXPECT_EQ(ListTree(out), (Tree{"a/", "a/b/", "a/b/c/", "a/b/c/deep.txt", "a/sibling.bin", "top.txt/"}));
}

// Items that fail only in their per-item result are failures, and leave nothing corrupt.
TEST_F(ReleaseTest, RaisesForItemsTheLibraryReportsAsFailed) {
  MakeArchive(archive, kNested);
  setenv("QUENDLE_ARCHIVE_PASSWORD", "not the password", 1);
  EXPECT_EQ(Release(), "EExtractError: Data error in \"a/b/c/deep.txt\" (and 2 more items)");
  EXPECT_EQ(ListTree(out), Tree{});

  setenv("QUENDLE_ARCHIVE_PASSWORD", "", 1);
  EXPECT_EQ(Release(), "EExtractError: Data error in \"a/b/c/deep.txt\" (and 2 more items)");
}

TEST_F(ReleaseTest, AFailedItemLeavesNoFileButKeepsTheOneItWouldHaveReplaced) {
  // Stored, so that a damaged byte reaches the file and only the checksum tells.
  MakeArchive(archive, {{"bad.bin", std::string(5000, 'b')}, {"good.txt", "good"}},
              {"-mx=0", "-p" + test_support::DefaultPassword()});
  FlipByte(archive, 32 + 100);
  EXPECT_EQ(Release(), "EExtractError: CRC error in \"bad.bin\"");
  EXPECT_EQ(ListTree(out), Tree{"good.txt"});

  WriteFile(out + "/bad.bin", "the good old file");
  EXPECT_EQ(Release(), "EExtractError: CRC error in \"bad.bin\"");
  EXPECT_EQ(ListTree(out), (Tree{"bad.bin", "good.txt"}));
  EXPECT_EQ(ReadFile(out + "/bad.bin"), "the good old file");
}

TEST_F(ReleaseTest, ReadsAnArchiveWhoseListOfItemsIsEncrypted) {
  MakeArchive(archive, kNested, {"-mhe=on", "-p" + test_support::DefaultPassword()});
  EXPECT_EQ(Release(), "True");
  EXPECT_EQ(ListTree(out), kNestedTree);

  for (const char* password : {"", "wrong"}) {
    setenv("QUENDLE_ARCHIVE_PASSWORD", password, 1);
    EXPECT_EQ(Release(dir / "other"), "Exception: Incorrect function") << password;
    EXPECT_FALSE(test_support::Exists(dir / "other"));
  }
}

TEST_F(ReleaseTest, TakesThePasswordFromTheSetting) {
  MakeArchive(archive, kNested, {"-mhe=on", "-pAnother-Secret-9"});
  setenv("QUENDLE_ARCHIVE_PASSWORD", "Another-Secret-9", 1);
  EXPECT_EQ(Release(), "True");
  EXPECT_EQ(ListTree(out), kNestedTree);
}

TEST(ProgressCallback, LetsTheWorkGoOn) {
  for (const bool total : {true, false})
    for (const std::int64_t value : {INT64_MIN, std::int64_t{-1}, std::int64_t{0}, INT64_MAX})
      EXPECT_EQ(ProgressCallback(nullptr, total, value), 0);
}

}  // namespace
