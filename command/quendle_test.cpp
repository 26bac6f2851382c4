// The program as installers and launchers see it: three arguments in; the exit code (1 for
// success, 0 for failure) and at most one error line out. Run against the Linux build, or
// against quendle.exe under Wine (tests/support/target.h).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "rtl/text.h"
#include "tests/support/archives.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/target.h"

namespace {

using test_support::Item;
using test_support::ListTree;
using test_support::MakeArchive;
using test_support::ReadFile;
using test_support::RunOptions;
using test_support::RunResult;
using test_support::TargetIsWindows;
using test_support::TempDir;
using test_support::WriteFile;
using Tree = std::vector<std::string>;

// Windows error codes whose texts the error lines carry there.
constexpr std::uint32_t kInvalidFunction = 1;
constexpr std::uint32_t kFileNotFound = 2;
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kInvalidHandle = 6;
constexpr std::uint32_t kGeneralFailure = 31;
constexpr std::uint32_t kSharingViolation = 32;
constexpr std::uint32_t kDiskFull = 112;
constexpr std::uint32_t kAlreadyExists = 183;
constexpr std::uint32_t kClassNotAvailable = 0x80040111;

// The system's text in an error line: the one Linux gives, or the target Windows system's for
// `windowsCode` (Wine's texts are not Windows' own).
std::string SystemText(const std::string& linuxText, std::uint32_t windowsCode) {
  return TargetIsWindows() ? test_support::WindowsSystemText(windowsCode) : linuxText;
}

// A path as the program names it in its messages.
std::string Named(const std::string& path) { return test_support::TargetPath(path); }

// `line` as the program writes it to a pipe: UTF-8 on Linux, the ANSI code page on Windows,
// which Wine makes 1252 here.
std::string Written(const std::string& line) {
  if (!TargetIsWindows()) return line;
  EXPECT_EQ(test_support::WindowsAnsiCodePage(), 1252u);
  std::string bytes;
  for (const wchar_t c : rtl::Utf8ToWide(line)) bytes += c <= 0xFF ? static_cast<char>(c) : '?';
  return bytes;
}

const std::vector<Item> kItems = {
    {"readme.txt", "read me"},
    {"lib/Aspose.Words.dll", std::string(300000, 'w')},
    {"lib/x86/native.dll", "native"},
};
const Tree kTree = {"lib/", "lib/Aspose.Words.dll", "lib/x86/", "lib/x86/native.dll", "readme.txt"};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeArchive(archive, kItems); }

  // Absolute paths among `args` are given as the target names them. The password is the
  // default one unless `options` set it.
  RunResult Quendle(const std::vector<std::string>& args, RunOptions options = {}) {
    return test_support::Run(test_support::TargetCommand(program, args), WithDefaultPassword(options));
  }
  // With exactly `commandLine` after the program's name, as Windows hands it over.
  RunResult QuendleCommandLine(const std::string& commandLine, RunOptions options = {},
                               const std::string& heldFile = {}) {
    return test_support::RunWindowsCommandLine(program, commandLine, WithDefaultPassword(options),
                                               heldFile);
  }
  static RunOptions WithDefaultPassword(RunOptions options) {
    options.environment.emplace(options.environment.begin(), "QUENDLE_ARCHIVE_PASSWORD", std::nullopt);
    return options;
  }

  TempDir dir;
  std::string program = test_support::TargetProgram();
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
  // A link to a file counts as the file.
  std::filesystem::create_symlink(archive, dir / "linked.7z");
  EXPECT_RUN(Quendle({library, dir / "linked.7z", dir / "linked"}), 1, "");
  EXPECT_EQ(ListTree(dir / "linked"), kTree);
}

TEST_F(ProgramTest, FailsSilentlyWithExitCode0WhenAnInputFileIsMissing) {
  // A link counts by its target: to a folder or to nothing, it names no file. (Wine shows a
  // link to a folder as a reparse point, a link to nothing not at all.)
  std::filesystem::create_directory_symlink(dir.Path(), dir / "to-folder");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling");
  const std::vector<std::vector<std::string>> runs = {
      {},
      {library},
      {dir / "no-such.so", archive, out},
      {library, dir / "no-such.7z", out},
      {dir.Path(), archive, out},
      {dir / "to-folder", archive, out},
      {library, dir / "to-folder", out},
      {library, dir / "dangling", out},
  };
  for (const auto& args : runs) EXPECT_RUN(Quendle(args), 0, "");
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ProgramTest, PrintsOneErrorLineAndExitsWith0WhenTheReleaseFails) {
  const std::string noCreateObject = test_support::FakeLibrary("no_create_object");
  const std::string noHandlerProperty = test_support::FakeLibrary("no_handler_property");
  const std::string createObjectFails = test_support::FakeLibrary("create_object_fails");
  WriteFile(dir / "bibliothèque.so", "no library");
  WriteFile(dir / "a-file", "x");
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{library, archive}, "EInOutError: Unable to create directory"},
      {{"bibliothèque.so", archive, out}, "Exception: Error loading library bibliothèque.so"},
      {{noCreateObject, archive, out}, "Exception: " + Named(noCreateObject) + " is not a 7z library"},
      {{noHandlerProperty, archive, out},
       "Exception: " + Named(noHandlerProperty) + " is not a Format library"},
      {{createObjectFails, archive, out},
       "Exception: " + SystemText("ClassFactory cannot supply requested class", kClassNotAvailable)},
      {{library, library, out}, "Exception: " + SystemText("Incorrect function", kInvalidFunction)},
      {{library, archive, "a-file/sub"},
       "EInOutError: Unable to create directory \"" + Named(dir / "a-file/sub") + "\". " +
           SystemText("Not a directory", kAlreadyExists)},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.workingDirectory = dir.Path();
    EXPECT_RUN(Quendle(c.args, options), 0, Written(c.line + "\r\n"));
  }
  EXPECT_FALSE(test_support::Exists(out));
}

TEST_F(ProgramTest, NamesFilesItCannotOpenOrCreate) {
  if (TargetIsWindows()) GTEST_SKIP() << "Wine lets root open any file: NamesFilesThatAnotherProcessHolds";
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
  // Named by its full path, also when the destination is given relative.
  EXPECT_RUN(Quendle({library, archive, "out"}, asUser), 0,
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
  // Wine itself needs a UTF-8 locale to name Linux files; Windows programs have no locale here.
  options.environment = {{"LC_ALL", TargetIsWindows() ? "C.UTF-8" : "C"}};
  EXPECT_RUN(Quendle({library, names, out}, options), 1, "");
  EXPECT_EQ(ListTree(out), (Tree{"café/", "café/日本語.txt", "emoji-😀.dll"}));
  EXPECT_EQ(ReadFile(out + "/café/日本語.txt"), "kana");
}

// The password is handed over before the archive is opened, so that its list of items can be
// read when that is encrypted too; the setting reaches the program through its environment.
TEST_F(ProgramTest, OpensAnArchiveWhoseListOfItemsIsEncryptedWithThePasswordSetting) {
  const std::string hidden = dir / "hidden.7z";
  MakeArchive(hidden, kItems, {"-mhe=on", "-pAnother-Secret-9"});
  RunOptions options;
  options.environment = {{"QUENDLE_ARCHIVE_PASSWORD", "Another-Secret-9"}};
  EXPECT_RUN(Quendle({library, hidden, out}, options), 1, "");
  EXPECT_EQ(ListTree(out), kTree);

  const std::string line = "Exception: " + SystemText("Incorrect function", kInvalidFunction) + "\r\n";
  EXPECT_RUN(Quendle({library, hidden, dir / "default"}), 0, line);
  options.environment = {{"QUENDLE_ARCHIVE_PASSWORD", ""}};
  EXPECT_RUN(Quendle({library, hidden, dir / "none"}, options), 0, line);
  EXPECT_FALSE(test_support::Exists(dir / "default") || test_support::Exists(dir / "none"));
}

// A write the system refuses ends the run with its cause, and leaves no short file.
TEST_F(ProgramTest, NamesAFailedWriteAndLeavesNoPartOfTheFile) {
  RunOptions limited;
  limited.fileSizeLimit = 100000;
  // Windows has no such signal, and Wine lets it end Wine itself.
  if (TargetIsWindows()) limited.ignoredSignals = {SIGXFSZ};
  const std::string dll = out + "/lib/Aspose.Words.dll";
  // Wine reports a file grown past the limit as a general failure.
  const std::string line = "EWriteError: Cannot write file \"" + Named(dll) + "\". " +
                           SystemText("File too large", kGeneralFailure) + "\r\n";
  EXPECT_RUN(Quendle({library, archive, out}, limited), 0, line);
  EXPECT_FALSE(test_support::Exists(dll));

  WriteFile(dll, "the old dll");
  EXPECT_RUN(Quendle({library, archive, out}, limited), 0, line);
  EXPECT_EQ(ReadFile(dll), "the old dll");
  EXPECT_EQ(ListTree(out + "/lib"), Tree{"Aspose.Words.dll"});
}

// Exit code 1 means success, so a run whose error line is lost must not end with it.
TEST_F(ProgramTest, ReportsOnStandardErrorWhenTheErrorLineCannotBeWritten) {
  const struct {
    bool closed;
    const char* path;
    std::string cause;
  } cases[] = {{true, "", SystemText("Bad file descriptor", kInvalidHandle)},
               {false, "/dev/full", SystemText("No space left on device", kDiskFull)}};
  const std::string module = TargetIsWindows() ? "quendle.exe" : "quendle";
  for (const auto& c : cases) {
    RunOptions options;
    options.closeStandardOutput = c.closed;
    options.standardOutputPath = c.path;
    const RunResult r = Quendle({library, archive}, options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.starts_with("Exception EInOutError in module " + module + " at ")) << r.err;
    EXPECT_TRUE(r.err.ends_with(std::string(".\r\n") + c.cause + ".\r\n")) << r.err;
  }
}

// A fault inside the library ends the run as a failure: with the error line where the system
// lets the program report it, otherwise by the signal; never with exit code 1.
TEST_F(ProgramTest, EndsAsAFailureWhenTheLibraryFaultsInsideExtract) {
  struct Case {
    const char* fault;
    const char* line;
    int signal;
  };
  const std::vector<Case> cases =
      TargetIsWindows()
          ? std::vector<Case>{{"throw", "EExternalException: External exception\r\n", 0},
                              {"null", "EAccessViolation: Access violation\r\n", 0},
                              {"stack", "EStackOverflow: Stack overflow\r\n", 0},
                              {"divide", "EDivByZero: Division by zero\r\n", 0},
                              {"breakpoint", "EExternalException: External exception\r\n", 0}}
          : std::vector<Case>{{"throw", "EExternalException: External exception\r\n", 0},
                              {"null", "EAccessViolation: Access violation\r\n", 0},
                              {"stack", "EAccessViolation: Access violation\r\n", 0},
                              {"divide", "EDivByZero: Division by zero\r\n", 0},
                              {"trap", "EExternalException: External exception\r\n", 0},
                              {"breakpoint", "EExternalException: External exception\r\n", 0},
                              {"bus", "EExternalException: External exception\r\n", 0},
                              {"abort", "", SIGABRT},
                              {"raise", "", SIGSEGV}};
  const std::string fake = test_support::FakeLibrary("faulty_extract");
  // Also when the parent left the fault signals blocked, which would have the system end the
  // process at the fault.
  const std::vector<std::vector<int>> masks =
      TargetIsWindows() ? std::vector<std::vector<int>>{{}}
                        : std::vector<std::vector<int>>{{}, {SIGSEGV, SIGFPE, SIGBUS, SIGILL}};
  for (const auto& blocked : masks) {
    for (const auto& c : cases) {
      std::filesystem::remove_all(out);
      RunOptions options;
      options.workingDirectory = dir.Path();  // where a core dump would go
      options.environment = {{"FAKE_EXTRACT_FAULT", c.fault}};
      options.blockedSignals = blocked;
      const RunResult r = Quendle({fake, archive, out}, options);
      const std::string what = std::string(c.fault) + (blocked.empty() ? "" : ", blocked");
      EXPECT_EQ(r.signal, c.signal) << what;
      EXPECT_EQ(r.exitCode, c.signal == 0 ? 0 : -1) << what;
      EXPECT_EQ(r.out, c.line) << what;
      EXPECT_EQ(r.err, "") << what;
      // The item before the fault was written whole; nothing else is there.
      EXPECT_EQ(ListTree(out), Tree{"first.txt"}) << what;
    }
  }

  // With no room on standard output, the line goes to standard error.
  std::filesystem::remove_all(out);
  RunOptions full;
  full.standardOutputPath = "/dev/full";
  full.environment = {{"FAKE_EXTRACT_FAULT", "null"}};
  const RunResult r = Quendle({fake, archive, out}, full);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "EAccessViolation: Access violation\r\n");
}

// The destination taken away or locked between two items: the item that can no longer be
// written ends the run, and nothing goes anywhere else.
TEST_F(ProgramTest, NamesTheItemItCannotWriteWhenTheDestinationChangesMidRun) {
  if (TargetIsWindows()) GTEST_SKIP() << "the fake changes the destination by POSIX calls, as nobody";
  RunOptions asUser;  // root could write into a locked folder
  asUser.unprivileged = true;
  // The build folder may be closed to that user; the scratch folder is open to all.
  std::filesystem::copy_file(program, dir / "quendle");
  program = dir / "quendle";
  const std::string fake = dir / "fake.so";
  std::filesystem::copy_file(test_support::FakeLibrary("faulty_extract"), fake);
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
  if (TargetIsWindows()) GTEST_SKIP() << "LD_LIBRARY_PATH: LoadsABareNameFromTheCurrentFolderNotTheProgramsOwn";
  std::filesystem::copy_file(FAKE_NO_CREATE_OBJECT_LIBRARY, dir / "7z.so");
  RunOptions options;
  options.workingDirectory = dir.Path();
  options.environment = {{"LD_LIBRARY_PATH", std::filesystem::path(library).parent_path().string()}};
  EXPECT_RUN(Quendle({"7z.so", archive, out}, options), 0, "Exception: 7z.so is not a 7z library\r\n");

  std::filesystem::remove(dir / "7z.so");
  EXPECT_RUN(Quendle({"7z.so", archive, out}, options), 0, "");

  // Only a regular file holds a library: a FIFO would keep the loader waiting for a writer.
  ASSERT_EQ(mkfifo((dir / "fifo.so").c_str(), 0666), 0);
  EXPECT_RUN(Quendle({"fifo.so", archive, out}, options), 0, "Exception: Error loading library fifo.so\r\n");
  EXPECT_FALSE(test_support::Exists(out));
}

// The password reaches the library as the 7z command hands it over, whatever its characters.
TEST_F(ProgramTest, OpensArchivesWhosePasswordHoldsAnyCharacter) {
  int run = 0;
  for (const char* password : {"key🔑", "pässwörd", "日本語 パス", "tab\tand blank"}) {
    for (const bool hidden : {false, true}) {
      const std::string made = dir / ("made-" + std::to_string(run) + ".7z");
      const std::string to = dir / ("out-" + std::to_string(run++));
      std::vector<std::string> switches = {std::string("-p") + password};
      if (hidden) switches.push_back("-mhe=on");
      MakeArchive(made, kItems, switches);
      RunOptions options;
      options.environment = {{"QUENDLE_ARCHIVE_PASSWORD", password}};
      EXPECT_RUN(Quendle({library, made, to}, options), 1, "");
      EXPECT_EQ(ListTree(to), kTree) << password << (hidden ? " -mhe=on" : "");
    }
  }
}

// An item that names nothing points at the destination itself, where no file can be made.
TEST_F(ProgramTest, EndsWithAnErrorLineForAFileItemThatNamesNothing) {
  const std::string line = "EFCreateError: Cannot create file \"" + Named(out + "/") + "\". " +
                           SystemText("Is a directory", kAccessDenied) + "\r\n";
  const std::string named = dir / "named.7z";
  // Read from standard input, an item has no name unless one is given.
  const RunResult made = test_support::Run(
      {"sh", "-c", "printf data | 7z a -bd -si -p\"$1\" \"$0\"", named, test_support::DefaultPassword()});
  ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
  EXPECT_RUN(Quendle({library, named, out}), 0, line);
  for (const char* name : {".", "sub/.."}) {
    std::filesystem::remove(named);
    MakeArchive(named, {{"x", "names nothing"}});
    test_support::RenameItems(named, {{"x", name}});
    EXPECT_RUN(Quendle({library, named, out}), 0, line);
  }
  EXPECT_EQ(ListTree(out), Tree{});
}

// quendle applies no deletions: a deletion marker writes nothing and touches nothing.
TEST_F(ProgramTest, LeavesStandingFilesAloneForTheDeletionMarkersOfADifferentialArchive) {
  const std::string base = dir / "base.7z";
  const std::string diff = dir / "diff.7z";
  MakeArchive(base, {{"kept.txt", "old"}, {"gone.txt", "gone"}, {"sub/gone-too.txt", "gone"}});
  test_support::MakeDifferentialArchive(base, diff, {{"kept.txt", "changed"}, {"new.txt", "new"}});
  WriteFile(out + "/gone.txt", "mine");
  WriteFile(out + "/sub/gone-too.txt", "mine too");
  EXPECT_RUN(Quendle({library, diff, out}), 1, "");
  EXPECT_EQ(ListTree(out), (Tree{"gone.txt", "kept.txt", "new.txt", "sub/", "sub/gone-too.txt"}));
  EXPECT_EQ(ReadFile(out + "/gone.txt"), "mine");
  EXPECT_EQ(ReadFile(out + "/sub/gone-too.txt"), "mine too");
  EXPECT_EQ(ReadFile(out + "/kept.txt"), "changed");
}

// Whatever a name holds, the error line stays one line, and the report's lines stay two.
TEST_F(ProgramTest, ShowsTheControlCharactersOfAMessageAsQuestionMarks) {
  const std::string evil = dir / "evil.7z";
  MakeArchive(evil, {{"x", "data"}});
  test_support::RenameItems(evil, {{"x", "evil\r\nException: injected\x1b[0m\x7f"}});
  RunOptions wrong;
  wrong.environment = {{"QUENDLE_ARCHIVE_PASSWORD", "not the password"}};
  const RunResult r = Quendle({library, evil, out}, wrong);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("evil??Exception: injected?[0m?"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_EQ(r.err, "");

  // The report on standard error names the program by its file name, which on Windows holds
  // no control character.
  if (TargetIsWindows()) return;
  const std::string renamed = dir / "quen\r\ndle";
  std::filesystem::copy_file(program, renamed);
  program = renamed;
  RunOptions closed;
  closed.closeStandardOutput = true;
  const RunResult report = Quendle({library, archive}, closed);
  EXPECT_EQ(report.exitCode, 0);
  EXPECT_TRUE(report.err.starts_with("Exception EInOutError in module quen??dle")) << report.err;
  EXPECT_EQ(std::count(report.err.begin(), report.err.end(), '\n'), 2) << report.err;
}

// Unpaired surrogates are ill-formed UTF-16, but two names that differ only there are two files.
TEST_F(ProgramTest, KeepsItemsApartWhoseNamesDifferOnlyInALoneSurrogate) {
  const std::string named = dir / "surrogates.7z";
  MakeArchive(named, {{"aX", "high"}, {"aY", "low"}, {"Zb", "low first"}},
              {"-mhc=off", "-p" + test_support::DefaultPassword()});
  test_support::PatchItemNames(named, {{u"aX", u"a\xD800"}, {u"aY", u"a\xDC00"}, {u"Zb", u"\xDFFF" "b"}});
  if (TargetIsWindows()) {
    // Wine refuses the lone surrogates that Windows' own file systems take: the run ends at the
    // first of them in the archive.
    EXPECT_RUN(Quendle({library, named, out}), 0,
               Written("EFCreateError: Cannot create file \"" + Named(out) + "\\\xED\xBF\xBF" "b\". " +
                       SystemText("", kFileNotFound) + "\r\n"));
    return;
  }
  EXPECT_RUN(Quendle({library, named, out}), 1, "");
  // Each surrogate as its own three-byte sequence.
  EXPECT_EQ(ListTree(out), (Tree{"a\xED\xA0\x80", "a\xED\xB0\x80", "\xED\xBF\xBF" "b"}));
  EXPECT_EQ(ReadFile(out + "/a\xED\xA0\x80"), "high");
  EXPECT_EQ(ReadFile(out + "/a\xED\xB0\x80"), "low");
}

// An item the library never reports on is no item written, whatever the library answers.
TEST_F(ProgramTest, FailsForAnItemWhoseResultTheLibraryNeverReports) {
  RunOptions options;
  options.environment = {{"FAKE_EXTRACT_FAULT", "noresult"}};
  EXPECT_RUN(Quendle({test_support::FakeLibrary("faulty_extract"), archive, out}, options), 0,
             "EExtractError: Unfinished item in \"first.txt\"\r\n");
  EXPECT_EQ(ListTree(out), Tree{});
}

// A library that runs out of memory ends the run as any failure does: with its error line.
TEST_F(ProgramTest, NamesMemoryExhaustionInsideTheLibrary) {
  if (TargetIsWindows()) GTEST_SKIP() << "a library's C++ exception is a foreign one there";
  RunOptions options;
  options.environment = {{"FAKE_EXTRACT_FAULT", "nomem"}};
  EXPECT_RUN(Quendle({test_support::FakeLibrary("faulty_extract"), archive, out}, options), 0,
             "EOutOfMemory: Out of memory\r\n");
  EXPECT_EQ(ListTree(out), Tree{"first.txt"});
}

// The current directory is where relative paths start, also when it is deeper than the system
// call for it reaches, and nowhere when it has gone.
TEST_F(ProgramTest, ExpandsRelativePathsFromTheRealCurrentDirectoryOnly) {
  if (TargetIsWindows()) GTEST_SKIP() << "the system keeps a Windows process's current folder";
  // A name of our own, so that a file the program writes in the root can be told and found.
  const std::string probe = "quendle-probe-" + std::filesystem::path(dir.Path()).filename().string();
  const std::string probed = dir / "probe.7z";
  MakeArchive(probed, {{probe, "probe"}});
  std::string deep = dir.Path();
  const std::string level(200, 'd');
  int levels = 0;
  for (; deep.size() <= 5000; ++levels) deep += "/" + level;
  // Made and entered one level at a time: the whole path is too long for the system.
  const std::string deepen = "i=0; while [ $i -lt $1 ]; do mkdir \"$0\" && cd -P \"$0\" || exit 99; "
                             "i=$((i+1)); done; shift; exec \"$@\"";
  RunOptions inDir;
  inDir.workingDirectory = dir.Path();
  EXPECT_RUN(test_support::Run({"sh", "-c", deepen, level, std::to_string(levels), program, library,
                                probed, "."},
                               WithDefaultPassword(inDir)),
             0, "EFCreateError: Cannot create file \"" + deep + "/" + probe + "\". File name too long\r\n");
  test_support::Run({"rm", "-rf", dir / level});

  const std::string removed = dir / "removed";
  std::filesystem::create_directory(removed);
  RunOptions gone;
  gone.workingDirectory = removed;
  EXPECT_RUN(test_support::Run({"sh", "-c", "rmdir \"$PWD\" && exec \"$0\" \"$@\"", program, library,
                                probed, "."},
                               WithDefaultPassword(gone)),
             0, "EInOutError: Cannot get the current directory. No such file or directory\r\n");
  EXPECT_FALSE(test_support::Exists("/" + probe));
}

// A file is replaced by a new one, which must not open it to others nor hand it to us.
TEST_F(ProgramTest, AReplacedFileKeepsItsPermissionsAndOwner) {
  if (TargetIsWindows()) GTEST_SKIP() << "POSIX permissions";
  const bool root = geteuid() == 0;
  const std::string file = out + "/readme.txt";
  const auto replaced = [&] {
    EXPECT_RUN(Quendle({library, archive, out}), 1, "");
    EXPECT_EQ(ReadFile(file), "read me");
    EXPECT_EQ(ListTree(out), kTree);
    struct stat st {};
    EXPECT_EQ(lstat(file.c_str(), &st), 0);
    return st;
  };
  const struct {
    mode_t standing;
    mode_t replaced;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0755, 0755}, {0666, 0666}, {04755, 0755}, {02770, 0770}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(out);
    WriteFile(file, "standing");
    chmod(file.c_str(), c.standing);
    if (root) chown(file.c_str(), 65534, 65534);
    const struct stat st = replaced();
    EXPECT_EQ(st.st_mode & 07777, c.replaced) << std::oct << c.standing;
    if (root) {
      EXPECT_EQ(st.st_uid, 65534u) << std::oct << c.standing;
      EXPECT_EQ(st.st_gid, 65534u) << std::oct << c.standing;
    }
  }

  // What a new file gets from its folder must not stick either: a default ACL that opens it
  // to all, a setgid folder's group.
  std::filesystem::remove_all(out);
  WriteFile(file, "standing");
  chmod(file.c_str(), 0640);
  const RunResult acl = test_support::Run({"setfacl", "-d", "-m", "u::rw,g::rw,o::rw", out});
  ASSERT_EQ(acl.exitCode, 0) << acl.err;
  if (root) {
    chown(out.c_str(), 0, 100);
    chmod(out.c_str(), 02777);
  }
  const struct stat st = replaced();
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, getegid());

  // A link standing in the file's place is replaced, and lends the file nothing of its target.
  std::filesystem::remove_all(out);
  WriteFile(dir / "outside", "outside");
  chmod((dir / "outside").c_str(), 04777);
  if (root) chown((dir / "outside").c_str(), 65534, 65534);
  std::filesystem::create_directories(out);
  std::filesystem::create_symlink("../outside", file);
  const struct stat link = replaced();
  EXPECT_TRUE(S_ISREG(link.st_mode));
  EXPECT_EQ(link.st_mode & 07000, 0u);
  EXPECT_NE(link.st_mode & 0777, 0777u);
  EXPECT_EQ(link.st_uid, geteuid());
  EXPECT_EQ(ReadFile(dir / "outside"), "outside");
}

// Windows alone: the command line as the system hands it over, drive and server paths,
// both delimiters, files that another process holds, and the loader's search order.
class WindowsProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (!TargetIsWindows()) GTEST_SKIP() << "for quendle.exe";
    ProgramTest::SetUp();
  }
  // `path` quoted for a Windows command line.
  static std::string Quoted(const std::string& path) { return "\"" + Named(path) + "\""; }
  // An archive whose items bear exactly `names` ('\\' given as the archive's '/'), each item
  // holding its name.
  static void MakeArchiveNamed(const std::string& archive, const std::vector<std::string>& names) {
    std::vector<Item> items;
    std::vector<std::pair<std::string, std::string>> renames;
    for (const std::string& name : names) {
      const std::string placeholder = "item-" + std::to_string(items.size());
      items.push_back({placeholder, name});
      std::string stored = name;
      for (char& c : stored)
        if (c == '\\') c = '/';
      renames.emplace_back(placeholder, stored);
    }
    MakeArchive(archive, items);
    test_support::RenameItems(archive, renames);
  }
};

TEST_F(WindowsProgramTest, SplitsItsCommandLineAsWindowsProgramsOfItsKindDo) {
  const struct {
    std::string commandLine;
    std::string destination;  // where the items land, relative to the scratch folder
  } cases[] = {
      {Quoted(library) + " " + Quoted(archive) + " " + Quoted(dir / "with space"), "with space"},
      {"\"\" " + Named(library) + " \"\" " + Named(archive) + " " + Named(dir / "after-empty"), "after-empty"},
      {Named(library) + "\t" + Named(archive) + " " + Named(dir.Path()) + "\\\"in\"side", "inside"},
      {Named(library) + " " + Named(archive) + " \"" + Named(dir / "open quote runs on"), "open quote runs on"},
      {Named(library) + " " + Named(archive) + " " + Named(dir / "first") + " " + Named(dir / "second"), "first"},
  };
  for (const auto& c : cases) {
    EXPECT_RUN(QuendleCommandLine(c.commandLine), 1, "");
    EXPECT_EQ(ListTree(dir / c.destination), kTree) << c.commandLine;
  }
  EXPECT_FALSE(test_support::Exists(dir / "second"));
  EXPECT_RUN(QuendleCommandLine(Named(library) + " " + Named(archive) + " \"\"  \t"), 0,
             "EInOutError: Unable to create directory\r\n");
}

TEST_F(WindowsProgramTest, TakesDestinationsWithBackslashesOrSlashes) {
  const std::string forward = "Z:" + dir.Path();  // as Linux spells it
  for (const std::string& destination :
       {Named(dir / "back"), Named(dir / "back-trailing") + "\\", forward + "/forward", forward + "/forward-trailing/",
        Named(dir.Path()) + "/mixed\\both"}) {
    EXPECT_RUN(Quendle({library, archive, destination}), 1, "");
  }
  for (const char* folder : {"back", "back-trailing", "forward", "forward-trailing", "mixed/both"})
    EXPECT_EQ(ListTree(dir / folder), kTree) << folder;
}

TEST_F(WindowsProgramTest, WritesNoItemWithADriveARootOrAServerInItsPath) {
  const TempDir elsewhere;
  const std::string there = Named(elsewhere.Path());  // Z:\...
  const std::string named = dir / "named.7z";
  MakeArchiveNamed(named, {
                              "ok.txt",
                              "../up.txt",
                              "sub/../../up2.txt",
                              there + "\\drive.txt",
                              "Z:drive-relative.txt",
                              there.substr(2) + "\\rooted.txt",  // the root of the current drive
                              "//localhost/share/server.txt",
                              "//?/" + there + "\\long.txt",
                              "ok.txt:stream",
                              "inside/../fine.txt",
                          });
  RunOptions options;
  options.workingDirectory = elsewhere.Path();  // where a drive-relative name would land
  EXPECT_RUN(Quendle({library, named, out}, options), 1, "");
  EXPECT_EQ(ListTree(out), (Tree{"fine.txt", "ok.txt"}));
  EXPECT_EQ(ReadFile(out + "/ok.txt"), "ok.txt");
  EXPECT_EQ(ListTree(dir.Path()), (Tree{"dlls.7z", "named.7z", "out/", "out/fine.txt", "out/ok.txt"}));
  EXPECT_EQ(ListTree(elsewhere.Path()), Tree{});
}

// The file Windows makes for a name ending in dots or blanks goes without them: the items are
// written under the names it gives them. A name left empty so, or naming a device, is not.
TEST_F(WindowsProgramTest, WritesNamesEndingInDotsOrBlanksAsWindowsGivesThem) {
  const std::string named = dir / "named.7z";
  MakeArchiveNamed(named, {"README.", "notes ", "config./setup.ini", "lib . /x86../native.dll. ",
                           "...", ". /dot.txt", ".. /up.txt", ".. /.. /up2.txt", "CON.", "nul "});
  EXPECT_RUN(Quendle({library, named, out}), 1, "");
  EXPECT_EQ(ListTree(dir.Path()),
            (Tree{"dlls.7z", "named.7z", "out/", "out/README", "out/config/", "out/config/setup.ini",
                  "out/lib/", "out/lib/x86/", "out/lib/x86/native.dll", "out/notes"}));
  EXPECT_EQ(ReadFile(out + "/README"), "README.");
  EXPECT_EQ(ReadFile(out + "/notes"), "notes ");
  EXPECT_EQ(ReadFile(out + "/lib/x86/native.dll"), "lib . /x86../native.dll. ");
}

// Each file that stands there is replaced; neither our temporary file nor the old one under
// another name stays.
TEST_F(WindowsProgramTest, ReplacesTheFilesThatStandThereLeavingNoOtherFile) {
  WriteFile(out + "/readme.txt", "old readme");
  WriteFile(out + "/lib/x86/native.dll", "old native");
  EXPECT_RUN(Quendle({library, archive, out}), 1, "");
  EXPECT_EQ(ListTree(out), kTree);
  EXPECT_EQ(ReadFile(out + "/readme.txt"), "read me");
  EXPECT_EQ(ReadFile(out + "/lib/x86/native.dll"), "native");
}

// Windows' counterpart of a file the user may not open: one that another process holds.
TEST_F(WindowsProgramTest, NamesFilesThatAnotherProcessHolds) {
  const std::string held = SystemText("", kSharingViolation);
  const std::string arguments = Quoted(library) + " " + Quoted(archive) + " " + Quoted(out);
  EXPECT_RUN(QuendleCommandLine(arguments, {}, archive), 0,
             "EFOpenError: Cannot open file \"" + Named(archive) + "\". " + held + "\r\n");
  EXPECT_FALSE(test_support::Exists(out));

  // Named by its full path, also when the destination is given relative and with slashes.
  WriteFile(out + "/readme.txt", "in use");
  RunOptions inDir;
  inDir.workingDirectory = dir.Path();
  EXPECT_RUN(QuendleCommandLine(Quoted(library) + " " + Quoted(archive) + " ./out/", inDir, out + "/readme.txt"), 0,
             "EFCreateError: Cannot create file \"" + Named(out + "/readme.txt") + "\". " + held + "\r\n");
  EXPECT_EQ(ReadFile(out + "/readme.txt"), "in use");
}

// The loader would look for a bare name in the program's own folder first.
TEST_F(WindowsProgramTest, LoadsABareNameFromTheCurrentFolderNotTheProgramsOwn) {
  std::filesystem::create_directories(dir / "app");
  std::filesystem::create_directories(dir / "work");
  std::filesystem::copy_file(program, dir / "app/quendle.exe");
  std::filesystem::copy_file(library, dir / "app/7z.dll");
  program = dir / "app/quendle.exe";
  std::filesystem::copy_file(test_support::FakeLibrary("no_create_object"), dir / "work/7z.dll");
  RunOptions options;
  options.workingDirectory = dir / "work";
  EXPECT_RUN(Quendle({"7z.dll", archive, out}, options), 0, "Exception: 7z.dll is not a 7z library\r\n");

  std::filesystem::remove(dir / "work/7z.dll");
  EXPECT_RUN(Quendle({"7z.dll", archive, out}, options), 0, "");
  EXPECT_FALSE(test_support::Exists(out));
}

// The loader would append ".dll" to a name without an extension, and load that file instead.
TEST_F(WindowsProgramTest, LoadsALibraryNamedWithoutAnExtensionAsExactlyThatFile) {
  const std::string folder = dir / "v1.2";  // a dot in a folder's name is no extension
  WriteFile(folder + "/decoy", "no library");
  std::filesystem::copy_file(library, folder + "/decoy.dll");
  std::filesystem::copy_file(library, folder + "/sevenzip");
  const struct {
    std::string library;
    std::string line;  // none for success
  } cases[] = {
      {folder + "/decoy", "Exception: Error loading library " + Named(folder + "/decoy") + "\r\n"},
      {"decoy", "Exception: Error loading library decoy\r\n"},
      {folder + "/sevenzip", ""},
      {"sevenzip", ""},
      {Named(folder + "/sevenzip") + ".", ""},  // the dot the system reads as "no extension"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    std::filesystem::remove_all(out);
    RunOptions options;
    options.workingDirectory = folder;
    EXPECT_RUN(Quendle({c.library, archive, out}, options), c.line.empty() ? 1 : 0, c.line);
    EXPECT_EQ(ListTree(out), c.line.empty() ? kTree : Tree{});
  }
}

// On a terminal Wine gives the program a console, which shows what it is given by the
// console's code page (437 here, where the ANSI code page is 1252): a name arrives whole only
// when written in that code page.
TEST_F(WindowsProgramTest, WritesTheErrorLineInTheConsolesCodePageOnAConsole) {
  const struct {
    const char* library;
    const char* shown;
  } cases[] = {
      {"bibliothèque.so", "bibliothèque.so"},
      // Symbols that the code page lacks, whose nearest fit there would be LF, CR and ESC.
      {"a◙b♪c←d.so", "a?b?c?d.so"},
  };
  for (const auto& c : cases) {
    WriteFile(dir / c.library, "no library");
    std::string command = "wine";
    for (const std::string& part : {program, std::string(c.library), Named(archive), Named(out)})
      command += " '" + part + "'";
    RunOptions options;
    options.workingDirectory = dir.Path();
    const RunResult r =
        test_support::Run({"sh", "-c", "exec script -qec \"$0\" /dev/null </dev/null", command}, options);
    EXPECT_EQ(r.exitCode, 0);
    // The terminal's own controls and line ends are not the program's.
    std::string shown;
    for (std::size_t i = 0; i < r.out.size(); ++i) {
      if (r.out[i] == '\x1b' && i + 1 < r.out.size() && r.out[i + 1] == '[') {
        i += 2;
        while (i < r.out.size() && !(r.out[i] >= 0x40 && r.out[i] <= 0x7E)) ++i;
      } else if (r.out[i] != '\r') {
        shown += r.out[i];
      }
    }
    EXPECT_EQ(shown, std::string("Exception: Error loading library ") + c.shown + "\n");
  }
}

}  // namespace
