#include "sevenzip/result_message.h"

#include "rtl/sys_error.h"

namespace sevenzip {

// The library's results are HRESULTs, which the system has texts for as they are.
std::string ResultMessage(HRESULT result) { return rtl::SysErrorMessage(static_cast<int>(result)); }

}  // namespace sevenzip
