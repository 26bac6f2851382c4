// Names from the archive pass from the library's wide characters to UTF-8, and the password
// the other way. Whatever comes in, what comes out is well-formed generalised UTF-8 (surrogates
// allowed, but never a pair of them apart), and such text comes back unchanged; wide text of
// UTF-16 units survives the round trip whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "rtl/text.h"

namespace {

bool IsHigh(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Well-formed UTF-8 as the Unicode standard tables it (each lead byte with the range of the
// byte after it), with surrogates let in when `surrogates` says so, though never a high one
// right before a low one, which the four-byte form would hold.
bool IsWellFormed(std::string_view s, bool surrogates) {
  std::size_t i = 0;
  bool afterHigh = false;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = surrogates ? 0xBF : 0x9F;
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
    const auto second = length > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
    const bool isHigh = lead == 0xED && second >= 0xA0 && second <= 0xAF;
    const bool isLow = lead == 0xED && second >= 0xB0;
    if (afterHigh && isLow) return false;
    afterHigh = isHigh;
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

std::uint32_t Value(wchar_t c) { return static_cast<std::uint32_t>(c); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::wstring wide = rtl::Utf8ToWide(bytes);
  FUZZ_CHECK(wide.size() <= bytes.size());
  for (const wchar_t c : wide) FUZZ_CHECK(Value(c) <= 0x10FFFF);
  const std::string back = rtl::WideToUtf8(wide);
  FUZZ_CHECK(IsWellFormed(back, true));
  if (IsWellFormed(bytes, true)) FUZZ_CHECK(back == bytes);

  const std::wstring units = rtl::Utf8ToUtf16(bytes);
  for (const wchar_t c : units) FUZZ_CHECK(Value(c) <= 0xFFFF);
  FUZZ_CHECK(rtl::WideToUtf8(units) == back);

  for (const std::size_t width : {std::size_t{2}, sizeof(wchar_t)}) {
    const std::wstring input = Wide(bytes, width);
    const std::string utf8 = rtl::WideToUtf8(input);
    FUZZ_CHECK(IsWellFormed(utf8, true));
    if (width == 2) FUZZ_CHECK(rtl::Utf8ToUtf16(utf8) == input);
    // Code points come back as they were, unless two of them make a surrogate pair.
    bool points = true;
    for (std::size_t i = 0; i < input.size(); ++i)
      points = points && Value(input[i]) <= 0x10FFFF &&
               !(IsHigh(Value(input[i])) && i + 1 < input.size() && IsLow(Value(input[i + 1])));
    if (width == sizeof(wchar_t) && points) FUZZ_CHECK(rtl::Utf8ToWide(utf8) == input);
  }
  return 0;
}
