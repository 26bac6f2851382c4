#include "rtl/console.h"

#include <string>

#include "rtl/exceptions.h"
#include "rtl/sys_error.h"

namespace rtl {

namespace {
thread_local int InOutRes = 0;
}

void WriteLn(TextFile file, std::string_view text) {
  if (InOutRes != 0) return;
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");
  InOutRes = WriteStandardFile(file, line);
}

void IOCheck() {
  const int error = InOutRes;
  if (error == 0) return;
  InOutRes = 0;
  throw EInOutError(SysErrorMessage(error), error, __builtin_return_address(0));
}

}  // namespace rtl
