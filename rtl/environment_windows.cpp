#include "rtl/windows_api.h"

#include "rtl/environment.h"
#include "rtl/text.h"

namespace rtl {

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const std::wstring wideName = Utf8ToWide(name);
  // A variable set to the empty string also reads as 0 characters; only the error tells.
  SetLastError(0);
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  value.resize(length < size ? length : 0);
  return WideToUtf8(value);
}

}  // namespace rtl
