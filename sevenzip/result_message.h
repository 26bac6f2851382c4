// The texts of the 7-Zip library's result codes, as a failing result's error line carries them.
#pragma once

#include <string>

#include "sevenzip/abi.h"

namespace sevenzip {

// The system's text for `result`, trimmed; empty when there is none.
std::string ResultMessage(HRESULT result);

}  // namespace sevenzip
