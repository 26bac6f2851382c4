// The command line comes from whoever starts the program. It is checked against a reading of
// its rules one character at a time: a quote turns grouping on or off, outside a group a
// character up to U+0020 ends the argument, and an argument that comes out empty does not count.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "fuzz/fuzz_check.h"
#include "rtl/command_line.h"

namespace {

std::vector<std::wstring> ByTheRules(std::wstring_view line) {
  std::vector<std::wstring> arguments;
  std::wstring argument;
  bool grouped = false;
  for (const wchar_t c : line) {
    if (c == L'"') {
      grouped = !grouped;
    } else if (!grouped && static_cast<std::uint32_t>(c) <= 0x20) {
      if (!argument.empty()) arguments.push_back(std::exchange(argument, {}));
    } else {
      argument += c;
    }
  }
  if (!argument.empty()) arguments.push_back(argument);
  return arguments;
}

// A byte is a character of its own value; 0xFE and 0xFF bring in a 16-bit and a 32-bit one, so
// that characters beyond the bytes' range, whose low byte may look like a blank, come too.
std::wstring Characters(const std::uint8_t* data, std::size_t size) {
  std::wstring line;
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t lead = data[i++];
    const std::size_t width = lead == 0xFE ? 2 : lead == 0xFF ? 4 : 0;
    if (width == 0 || size - i < width) {
      line += static_cast<wchar_t>(lead);
      continue;
    }
    std::uint32_t c = 0;
    for (std::size_t k = 0; k < width; ++k) c |= static_cast<std::uint32_t>(data[i++]) << (8 * k);
    line += static_cast<wchar_t>(c);
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring line = Characters(data, size);
  const std::vector<std::wstring> arguments = rtl::SplitCommandLine(line);
  for (const std::wstring& argument : arguments) {
    FUZZ_CHECK(!argument.empty());
    FUZZ_CHECK(argument.find(L'"') == std::wstring::npos);
  }
  FUZZ_CHECK(arguments == ByTheRules(line));
  return 0;
}
