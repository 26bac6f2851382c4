// Splitting a Windows command line into arguments, by the rules below rather than the C
// run-time's (which knows backslash escapes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Characters up to U+0020 separate arguments; double quotes group text and are removed, and a
// quote left open runs to the end of the line; there is no escape character. An argument that
// comes out empty (an empty pair of quotes) does not count. The first element is the program.
std::vector<std::wstring> SplitCommandLine(std::wstring_view line);

}  // namespace rtl
