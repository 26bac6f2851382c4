/*
 * Supplies the Windows parts of the process frame: the arguments in UTF-8, taken from the system's
 * command line, and the module's file name. Start-up and shutdown do nothing here.
 */
#include "rtl/windows_api.h"

#include "rtl/command_line.h"
#include "rtl/program.h"
#include "rtl/text.h"

namespace rtl {

// The system's command line, split by our rules rather than the C run-time's.
std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> arguments;
  for (const std::wstring& argument : SplitCommandLine(GetCommandLineW()))
    arguments.push_back(WideToUtf8(argument));
  return arguments;
}

void StartUp() {}

void ShutDown() {}

std::string ModuleName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result that fills the buffer means the path was cut, so the buffer doubles, from 260 to
    // 520 at first; a failure returns 0 and ends as an empty name.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return WideToUtf8(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace rtl
