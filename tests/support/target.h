// The program under test as its callers start it: the Linux build itself, or, when
// QUENDLE_TEST_WINDOWS_BUILD names a Windows build folder, its quendle.exe under Wine, given
// Windows paths (Wine's drive Z: is the Linux root). QUENDLE_TEST_LIBRARY names the real
// library for either.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace test_support {

bool TargetIsWindows();

// The program file, and the command that starts it with `arguments`.
std::string TargetProgram();
std::vector<std::string> TargetCommand(const std::string& program, const std::vector<std::string>& arguments);

// An absolute Linux path as the target names it; other paths are left as they are.
std::string TargetPath(const std::string& path);

// A fake library file of the target: "no_create_object", "no_handler_property",
// "create_object_fails", "faulty_extract".
std::string FakeLibrary(const std::string& name);

// The target system's text for `code`, trimmed as the program trims it. Only for Windows.
std::string WindowsSystemText(std::uint32_t code);

// The system's ANSI code page, in which the program writes to a file or a pipe. Windows only.
unsigned WindowsAnsiCodePage();

// Runs `program` with exactly `commandLine` (everything after the program's own name) as its
// Windows command line, holding `heldFile` open without sharing while it runs when one is
// given. Windows only.
RunResult RunWindowsCommandLine(const std::string& program, const std::string& commandLine,
                                RunOptions options = {}, const std::string& heldFile = {});

}  // namespace test_support
