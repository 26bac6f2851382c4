#include "rtl/windows_api.h"

#include "rtl/sys_error.h"
#include "rtl/text.h"

namespace rtl {

namespace {

std::string SystemText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return {};
  const std::string text = WideToUtf8(std::wstring_view(buffer, length));
  LocalFree(buffer);
  return TrimSystemText(text);
}

}  // namespace

std::string SysErrorMessage(int osError) { return SystemText(static_cast<DWORD>(osError)); }

// The library's results are HRESULTs, which the system has texts for as they are.
std::string ResultMessage(std::int32_t result) { return SystemText(static_cast<DWORD>(result)); }

int GetLastOSError() { return static_cast<int>(GetLastError()); }

}  // namespace rtl
