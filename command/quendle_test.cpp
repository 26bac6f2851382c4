// The program as installers and launchers see it: three arguments in; the exit code (1 for
// success, 0 for failure) and at most one error line out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using test_support::Item;
using test_support::ListTree;
using test_support::MakeArchive;
using test_support::ReadFile;
using test_support::RunOptions;
using test_support::RunResult;
using test_support::TempDir;
using test_support::WriteFile;
using Tree = std::vector<std::string>;

const std::vector<Item> kItems = {
    {"readme.txt", "read me"},
    {"lib/Aspose.Words.dll", std::string(300000, 'w')},
    {"lib/x86/native.dll", "native"},
};
const Tree kTree = {"lib/", "lib/Aspose.Words.dll", "lib/x86/", "lib/x86/native.dll", "readme.txt"};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeArchive(archive, kItems); }

  RunResult Quendle(std::vector<std::string> args, RunOptions options = {}) {
    args.insert(args.begin(), program);
    options.environment.emplace_back("QUENDLE_ARCHIVE_PASSWORD", std::nullopt);
    return test_support::Run(args, options);
  }

  TempDir dir;
  std::string program = QUENDLE_PROGRAM;
  std::string library = test_support::RealLibrary();
  std::string archive = dir / "dlls.7z";
  std::string out = dir / "out";
};

#define EXPECT_RUN(result, code, line)             \
  do {                                             \
    const RunResult r_ = (result);                 \
    EXPECT_EQ(r_.exitCode, code);                  \
    EXPECT_EQ(r_.out, line);                       \
    EXPECT_EQ(r_.err, "");                         \
  } while (false)

TEST_F(ProgramTest, SucceedsSilentlyWithExitCode1) {
  EXPECT_RUN(Quendle({library, archive, out}), 1, "");
  EXPECT_EQ(ListTree(out), kTree);
  EXPECT_EQ(ReadFile(out + "/lib/x86/native.dll"), "native");
  // Arguments after the third are not looked at.
  EXPECT_RUN(Quendle({library, archive, dir / "again", "--extra", "more"}), 1, "");
  EXPECT_EQ(ListTree(dir / "again"), kTree);
}

TEST_F(ProgramTest, FailsSilentlyWithExitCode0WhenAnInputFileIsMissing) {
  const std::vector<std::vector<std::string>> runs = {
      {},
      {library},
      {dir / "no-such.so", archive, out},
      {library, dir / "no-such.7z", out},
      {dir.Path(), archive, out},
  };
  for (const auto& args : runs) EXPECT_RUN(Quendle(args), 0, "");
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ProgramTest, PrintsOneErrorLineAndExitsWith0WhenTheReleaseFails) {
  WriteFile(dir / "bibliothèque.so", "no library");
  WriteFile(dir / "a-file", "x");
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{library, archive}, "EInOutError: Unable to create directory"},
      {{"bibliothèque.so", archive, out}, "Exception: Error loading library bibliothèque.so"},
      {{FAKE_NO_CREATE_OBJECT_LIBRARY, archive, out},
       "Exception: " FAKE_NO_CREATE_OBJECT_LIBRARY " is not a 7z library"},
      {{FAKE_NO_HANDLER_PROPERTY_LIBRARY, archive, out},
       "Exception: " FAKE_NO_HANDLER_PROPERTY_LIBRARY " is not a Format library"},
      {{FAKE_CREATE_OBJECT_FAILS_LIBRARY, archive, out},
       "Exception: ClassFactory cannot supply requested class"},
      {{library, library, out}, "Exception: Incorrect function"},
      {{library, archive, "a-file/sub"},
       "EInOutError: Unable to create directory \"" + (dir / "a-file/sub") + "\". Not a directory"},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.workingDirectory = dir.Path();
    EXPECT_RUN(Quendle(c.args, options), 0, c.line + "\r\n");
  }
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ProgramTest, NamesFilesItCannotOpenOrCreate) {
  RunOptions asUser;  // root could open anything
  asUser.unprivileged = true;
  // The build folder may be closed to that user; the scratch folder is open to all.
  std::filesystem::copy_file(program, dir / "quendle");
  program = dir / "quendle";
  asUser.workingDirectory = dir.Path();
  chmod(archive.c_str(), 0);
  EXPECT_RUN(Quendle({library, "dlls.7z", out}, asUser), 0,
             "EFOpenError: Cannot open file \"" + archive + "\". Permission denied\r\n");
  chmod(archive.c_str(), 0644);

  WriteFile(out + "/readme.txt", "locked");
  chmod(out.c_str(), 0777);
  chmod((out + "/readme.txt").c_str(), 0444);
  EXPECT_RUN(Quendle({library, archive, out}, asUser), 0,
             "EFCreateError: Cannot create file \"" + out + "/readme.txt\". Permission denied\r\n");
  EXPECT_EQ(ReadFile(out + "/readme.txt"), "locked");

  // The folder a file needs cannot be made: the error gives the folder's cause.
  const std::string locked = dir / "locked";
  std::filesystem::create_directory(locked);
  chmod(locked.c_str(), 0555);
  EXPECT_RUN(Quendle({library, archive, locked}, asUser), 0,
             "EFCreateError: Cannot create file \"" + locked +
                 "/lib/Aspose.Words.dll\". Permission denied\r\n");
}

// Names come from the library as wide characters and are written as UTF-8 in any locale.
TEST_F(ProgramTest, WritesNamesAsUtf8WhateverTheLocale) {
  const std::string names = dir / "names.7z";
  MakeArchive(names, {{"café/日本語.txt", "kana"}, {"emoji-😀.dll", "smile"}});
  RunOptions options;
  options.environment = {{"LC_ALL", "C"}};
  EXPECT_RUN(Quendle({library, names, out}, options), 1, "");
  EXPECT_EQ(ListTree(out), (Tree{"café/", "café/日本語.txt", "emoji-😀.dll"}));
  EXPECT_EQ(ReadFile(out + "/café/日本語.txt"), "kana");
}

// A write the system refuses ends the run with its cause, and leaves no short file.
TEST_F(ProgramTest, NamesAFailedWriteAndLeavesNoPartOfTheFile) {
  RunOptions limited;
  limited.fileSizeLimit = 100000;
  const std::string dll = out + "/lib/Aspose.Words.dll";
  EXPECT_RUN(Quendle({library, archive, out}, limited), 0,
             "EWriteError: Cannot write file \"" + dll + "\". File too large\r\n");
  EXPECT_FALSE(test_support::Exists(dll));

  WriteFile(dll, "the old dll");
  EXPECT_RUN(Quendle({library, archive, out}, limited), 0,
             "EWriteError: Cannot write file \"" + dll + "\". File too large\r\n");
  EXPECT_EQ(ReadFile(dll), "the old dll");
  EXPECT_EQ(ListTree(out + "/lib"), Tree{"Aspose.Words.dll"});
}

// Exit code 1 means success, so a run whose error line is lost must not end with it.
TEST_F(ProgramTest, ReportsOnStandardErrorWhenTheErrorLineCannotBeWritten) {
  const struct {
    bool closed;
    const char* path;
    const char* cause;
  } cases[] = {{true, "", "Bad file descriptor"}, {false, "/dev/full", "No space left on device"}};
  for (const auto& c : cases) {
    RunOptions options;
    options.closeStandardOutput = c.closed;
    options.standardOutputPath = c.path;
    const RunResult r = Quendle({library, archive}, options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.starts_with("Exception EInOutError in module quendle at ")) << r.err;
    EXPECT_TRUE(r.err.ends_with(std::string(".\r\n") + c.cause + ".\r\n")) << r.err;
  }
}

// A fault inside the library ends the run as a failure: with the error line where the system
// lets the program report it, otherwise by the signal; never with exit code 1.
TEST_F(ProgramTest, EndsAsAFailureWhenTheLibraryFaultsInsideExtract) {
  const struct {
    const char* fault;
    const char* line;
    int signal;
  } cases[] = {
      {"throw", "EExternalException: External exception\r\n", 0},
      {"null", "EAccessViolation: Access violation\r\n", 0},
      {"stack", "EAccessViolation: Access violation\r\n", 0},
      {"divide", "EDivByZero: Division by zero\r\n", 0},
      {"trap", "EExternalException: External exception\r\n", 0},
      {"bus", "EExternalException: External exception\r\n", 0},
      {"abort", "", SIGABRT},
      {"raise", "", SIGSEGV},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(out);
    RunOptions options;
    options.workingDirectory = dir.Path();  // where a core dump would go
    options.environment = {{"FAKE_EXTRACT_FAULT", c.fault}};
    const RunResult r = Quendle({FAKE_FAULTY_EXTRACT_LIBRARY, archive, out}, options);
    EXPECT_EQ(r.signal, c.signal) << c.fault;
    EXPECT_EQ(r.exitCode, c.signal == 0 ? 0 : -1) << c.fault;
    EXPECT_EQ(r.out, c.line) << c.fault;
    EXPECT_EQ(r.err, "") << c.fault;
    // The item before the fault was written whole; nothing else is there.
    EXPECT_EQ(ListTree(out), Tree{"first.txt"}) << c.fault;
  }

  // With no room on standard output, the line goes to standard error.
  std::filesystem::remove_all(out);
  RunOptions full;
  full.standardOutputPath = "/dev/full";
  full.environment = {{"FAKE_EXTRACT_FAULT", "null"}};
  const RunResult r = Quendle({FAKE_FAULTY_EXTRACT_LIBRARY, archive, out}, full);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "EAccessViolation: Access violation\r\n");
}

// The destination taken away or locked between two items: the item that can no longer be
// written ends the run, and nothing goes anywhere else.
TEST_F(ProgramTest, NamesTheItemItCannotWriteWhenTheDestinationChangesMidRun) {
  RunOptions asUser;  // root could write into a locked folder
  asUser.unprivileged = true;
  // The build folder may be closed to that user; the scratch folder is open to all.
  std::filesystem::copy_file(program, dir / "quendle");
  program = dir / "quendle";
  const std::string fake = dir / "fake.so";
  std::filesystem::copy_file(FAKE_FAULTY_EXTRACT_LIBRARY, fake);
  asUser.workingDirectory = dir.Path();
  const struct {
    const char* fault;
    const char* cause;
    std::string written;
  } cases[] = {{"vanish", "No such file or directory", out + "-gone"},
               {"lock", "Permission denied", out}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(out);
    RunOptions options = asUser;
    options.environment = {{"FAKE_EXTRACT_FAULT", c.fault}, {"FAKE_DESTINATION", out}};
    EXPECT_RUN(Quendle({fake, archive, out}, options), 0,
               "EFCreateError: Cannot create file \"" + out + "/second.txt\". " + c.cause + "\r\n");
    EXPECT_EQ(ListTree(c.written), Tree{"first.txt"}) << c.fault;
  }
  EXPECT_FALSE(test_support::Exists(out + "-gone/second.txt"));
  EXPECT_EQ(ListTree(dir.Path()), (Tree{"dlls.7z", "fake.so", "out-gone/", "out-gone/first.txt",
                                        "out/", "out/first.txt", "quendle"}));
}

// A bare file name is the file in the current directory, never one the loader would search for.
TEST_F(ProgramTest, LoadsTheLibraryFromTheNamedFileOnly) {
  std::filesystem::copy_file(FAKE_NO_CREATE_OBJECT_LIBRARY, dir / "7z.so");
  RunOptions options;
  options.workingDirectory = dir.Path();
  options.environment = {{"LD_LIBRARY_PATH", std::filesystem::path(library).parent_path().string()}};
  EXPECT_RUN(Quendle({"7z.so", archive, out}, options), 0, "Exception: 7z.so is not a 7z library\r\n");

  std::filesystem::remove(dir / "7z.so");
  EXPECT_RUN(Quendle({"7z.so", archive, out}, options), 0, "");
}

}  // namespace
