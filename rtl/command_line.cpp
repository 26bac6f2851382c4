/*
 * Walks the line once with one index, skipping separators and then gathering an argument from
 * plain characters and quoted runs.
 */
#include "rtl/command_line.h"

namespace rtl {

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> arguments;
  std::size_t pos = 0;
  // Compared as unsigned, since a negative wchar_t would otherwise pass for a blank.
  const auto separates = [&] { return static_cast<std::uint32_t>(line[pos]) <= 0x20; };
  while (pos < line.size()) {
    while (pos < line.size() && separates()) ++pos;
    std::wstring argument;
    while (pos < line.size() && !separates()) {
      if (line[pos] == L'"') {
        const std::size_t close = line.find(L'"', pos + 1);
        const std::size_t end = close == std::wstring_view::npos ? line.size() : close;
        // In a"b c"d the quotes stand at 1 and 5, so 3 characters from 2 are appended and pos
        // becomes 6.
        argument.append(line.substr(pos + 1, end - pos - 1));
        pos = close == std::wstring_view::npos ? line.size() : close + 1;
      } else {
        argument += line[pos++];
      }
    }
    if (!argument.empty()) arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace rtl
