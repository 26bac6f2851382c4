// The system's texts end up on the error line, trimmed: whatever a text holds, only trailing
// blanks, control characters and periods go, and what is left ends in none of them.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "rtl/sys_error.h"

namespace {
bool Trailing(unsigned char c) { return c <= ' ' || c == '.' || c == 0x7F; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string trimmed = rtl::TrimSystemText(text);
  FUZZ_CHECK(text.starts_with(trimmed));
  FUZZ_CHECK(trimmed.empty() || !Trailing(static_cast<unsigned char>(trimmed.back())));
  for (const char c : text.substr(trimmed.size())) FUZZ_CHECK(Trailing(static_cast<unsigned char>(c)));
  return 0;
}
