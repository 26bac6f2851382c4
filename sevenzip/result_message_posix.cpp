#include "sevenzip/result_message.h"

#include <cstdint>

#include "rtl/sys_error.h"

namespace sevenzip {

namespace {

// The library reports an errno as a failing result of facility 0x800.
constexpr std::uint32_t kErrnoFacility = 0x800;

// The library's own result codes keep the texts Windows gives them, so that the error line
// reads the same on every platform.
const char* WindowsResultText(std::uint32_t result) {
  switch (result) {
    case 0x00000001: return "Incorrect function.";
    case 0x80004001: return "Not implemented";
    case 0x80004002: return "No such interface supported";
    case 0x80004004: return "Operation aborted";
    case 0x80004005: return "Unspecified error";
    case 0x8007000E: return "Not enough memory resources are available to complete this operation.";
    case 0x80070057: return "The parameter is incorrect.";
    case 0x80040111: return "ClassFactory cannot supply requested class";
    default: return nullptr;
  }
}

}  // namespace

std::string ResultMessage(HRESULT result) {
  const auto code = static_cast<std::uint32_t>(result);
  if (const char* text = WindowsResultText(code)) return rtl::TrimSystemText(text);
  if ((code & 0x80000000u) != 0 && ((code >> 16) & 0x1FFF) == kErrnoFacility)
    return rtl::SysErrorMessage(static_cast<int>(code & 0xFFFF));
  return {};
}

}  // namespace sevenzip
