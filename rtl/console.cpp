#include "rtl/console.h"

#include "rtl/exceptions.h"
#include "rtl/sys_error.h"

namespace rtl {

namespace {
// The OS error of a write to a standard file, pending until the I/O check.
thread_local int PendingOutputError = 0;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return line;
}

void WriteLn(TextFile file, std::string_view text) {
  if (PendingOutputError != 0) return;
  std::string line = OneLine(text);
  line.append("\r\n");
  PendingOutputError = WriteStandardFile(file, line);
}

void IOCheck() {
  const int error = PendingOutputError;
  if (error == 0) return;
  PendingOutputError = 0;
  throw EInOutError(SysErrorMessage(error), error, __builtin_return_address(0));
}

}  // namespace rtl
