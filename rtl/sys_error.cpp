#include "rtl/sys_error.h"

namespace rtl {

// Scans back from the end to the first byte worth keeping. Bytes from 0x80 up stay, so UTF-8
// letters survive.
std::string TrimSystemText(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const auto c = static_cast<unsigned char>(text[end - 1]);
    if (c > ' ' && c != '.' && c != 0x7F) break;
    --end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace rtl
