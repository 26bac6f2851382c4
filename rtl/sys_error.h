// The system's message texts for error codes.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The text of an operating-system error code (errno, or GetLastError on Windows), trimmed;
// empty when the system has none.
std::string SysErrorMessage(int osError);

// The last operating-system error of the calling thread, and setting it.
int GetLastOSError();
void SetLastOSError(int osError);

// Removes trailing blanks, control characters and periods: the system's texts end in a period
// and a line break that the error line must not carry.
std::string TrimSystemText(std::string_view text);

}  // namespace rtl
