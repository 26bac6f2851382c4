// Names from the archive pass from the library's wide characters to UTF-8, and the password
// the other way. Whatever comes in, what comes out is well-formed, and well-formed text comes
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "rtl/text.h"

namespace {

bool IsScalarValue(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Well-formed UTF-8 as the Unicode standard tables it: each lead byte with the range of the
// byte after it.
bool IsWellFormed(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return false;
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

// The input read as wide characters of `width` bytes, as a platform's wchar_t may hold them.
std::wstring Wide(std::string_view bytes, std::size_t width) {
  std::wstring wide;
  for (std::size_t i = 0; i + width <= bytes.size(); i += width) {
    std::uint32_t c = 0;
    for (std::size_t k = 0; k < width; ++k)
      c |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    wide += static_cast<wchar_t>(c);
  }
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::wstring wide = rtl::Utf8ToWide(bytes);
  FUZZ_CHECK(wide.size() <= bytes.size());
  if constexpr (sizeof(wchar_t) == 4)
    for (const wchar_t c : wide) FUZZ_CHECK(IsScalarValue(static_cast<std::uint32_t>(c)));
  const std::string back = rtl::WideToUtf8(wide);
  FUZZ_CHECK(IsWellFormed(back));
  if (IsWellFormed(bytes)) FUZZ_CHECK(back == bytes);

  for (const std::size_t width : {std::size_t{2}, sizeof(wchar_t)}) {
    const std::wstring units = Wide(bytes, width);
    const std::string utf8 = rtl::WideToUtf8(units);
    FUZZ_CHECK(IsWellFormed(utf8));
    bool scalar = true;
    for (const wchar_t c : units) scalar = scalar && IsScalarValue(static_cast<std::uint32_t>(c));
    if (scalar) FUZZ_CHECK(rtl::Utf8ToWide(utf8) == units);
  }
  return 0;
}
