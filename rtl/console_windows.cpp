#include "rtl/windows_api.h"

#include <string>

#include "rtl/console.h"
#include "rtl/text.h"

namespace rtl {

namespace {

// Text as the console shows it, or as the system's other programs read a file or a pipe.
std::string Encoded(HANDLE handle, std::string_view text) {
  DWORD mode;
  const UINT codePage = GetConsoleMode(handle, &mode) ? GetConsoleOutputCP() : GetACP();
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty()) return {};
  const int wideLength = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), wideLength, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

int WriteStandardFile(TextFile file, std::string_view text) {
  const HANDLE handle = GetStdHandle(file == TextFile::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  const std::string bytes = Encoded(handle, text);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
      return static_cast<int>(GetLastError());
    if (written == 0) return ERROR_WRITE_FAULT;
    rest.remove_prefix(written);
  }
  return 0;
}

}  // namespace rtl
