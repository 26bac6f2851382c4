#include "rtl/windows_api.h"

#include "rtl/command_line.h"
#include "rtl/program.h"
#include "rtl/text.h"

namespace rtl {

// The command line is the system's, split by the run-time library's rules rather than the C
// run-time's; argv is not used.
void StartUp(int, char**) {}

void ShutDown() {}

std::string ParamStr(int index) {
  const std::vector<std::wstring> arguments = SplitCommandLine(GetCommandLineW());
  if (index < 0 || static_cast<std::size_t>(index) >= arguments.size()) return {};
  return WideToUtf8(arguments[static_cast<std::size_t>(index)]);
}

std::string ModuleName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return WideToUtf8(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace rtl
