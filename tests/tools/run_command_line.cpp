// Starts a program with exactly the command line in QUENDLE_TEST_COMMAND_LINE, which Wine
// would otherwise build from Unix arguments by its own quoting rules, and ends with the
// program's exit code. With QUENDLE_TEST_HOLD_FILE, that file is held open without sharing
// while the program runs, as another process may hold it on Windows.
#include "rtl/windows_api.h"

#include <cstdio>
#include <string>

namespace {

std::wstring Variable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

int Fail(const char* what) {
  std::fprintf(stderr, "run_command_line: %s failed, error %lu\n", what, GetLastError());
  return 125;
}

}  // namespace

int main() {
  std::wstring commandLine = Variable(L"QUENDLE_TEST_COMMAND_LINE");
  if (commandLine.empty()) return Fail("reading QUENDLE_TEST_COMMAND_LINE");
  HANDLE held = INVALID_HANDLE_VALUE;
  if (const std::wstring hold = Variable(L"QUENDLE_TEST_HOLD_FILE"); !hold.empty()) {
    held = CreateFileW(hold.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return Fail("holding the file");
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return Fail("CreateProcessW");
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 125;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return static_cast<int>(exitCode);
}
