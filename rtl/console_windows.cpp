#include "rtl/windows_api.h"

#include <string>

#include "rtl/console.h"
#include "rtl/file_handle.h"
#include "rtl/text.h"

namespace rtl {

namespace {

std::string Encoded(UINT codePage, DWORD flags, const std::wstring& wide) {
  const int wideLength = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), wideLength, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Text as the console shows it, or as the system's other programs read a file or a pipe. A
// character that the code page lacks is never given a "best fit": in the console's code pages
// that would turn a symbol such as U+25D9 into a line break.
std::string Encoded(HANDLE handle, std::string_view text) {
  DWORD mode;
  const UINT codePage = GetConsoleMode(handle, &mode) ? GetConsoleOutputCP() : GetACP();
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty()) return {};
  std::string bytes = Encoded(codePage, WC_NO_BEST_FIT_CHARS, wide);
  // UTF-8, UTF-7 and a few other code pages take no flags, and have no best fit either.
  if (bytes.empty()) bytes = Encoded(codePage, 0, wide);
  return bytes;
}

}  // namespace

int WriteStandardFile(TextFile file, std::string_view text) {
  const HANDLE handle = GetStdHandle(file == TextFile::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  const std::string bytes = Encoded(handle, text);
  return WriteAll(reinterpret_cast<std::intptr_t>(handle), bytes.data(), bytes.size());
}

}  // namespace rtl
