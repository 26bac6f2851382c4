#include "rtl/console.h"

#include "rtl/exceptions.h"
#include "rtl/sys_error.h"

namespace rtl {

namespace {
thread_local int InOutRes = 0;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return line;
}

void WriteLn(TextFile file, std::string_view text) {
  if (InOutRes != 0) return;
  std::string line = OneLine(text);
  line.append("\r\n");
  InOutRes = WriteStandardFile(file, line);
}

void IOCheck() {
  const int error = InOutRes;
  if (error == 0) return;
  InOutRes = 0;
  throw EInOutError(SysErrorMessage(error), error, __builtin_return_address(0));
}

}  // namespace rtl
