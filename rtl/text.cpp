/*
 * Converts between UTF-8 and wide strings one code point at a time. Utf8ToWide and Utf8ToUtf16
 * share Decode and differ only in whether a large code point is split into a surrogate pair;
 * WideToUtf8 joins such pairs again. Lone surrogates pass through both ways, while malformed or
 * out-of-range input becomes U+FFFD, so no conversion reports an error.
 */
#include "rtl/text.h"

#include <cstdint>
#include <type_traits>

namespace rtl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Going through the unsigned type of the same width avoids sign extension; a negative 32-bit
// wchar_t becomes a value above 0x10FFFF, which WideToUtf8 replaces.
char32_t Unit(wchar_t c) { return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c)); }

// Expects at most 0x10FFFF. Surrogates are not refused: 0xD800 gives ED A0 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUnits(std::wstring& out, char32_t c, bool utf16) {
  if (utf16 && c >= 0x10000) {
    // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200, give
    // 0xDE00.
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    return;
  }
  out += static_cast<wchar_t>(c);
}

// Decodes one sequence at `pos`, advancing it; a surrogate's own sequence gives the surrogate.
// Malformed input yields U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int length;
  char32_t c;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  // `pos` is already past the lead byte and moves on only after success, so after a failure the
  // next byte is tried as a lead itself.
  if (s.size() - pos < static_cast<std::size_t>(length)) return kReplacement;
  for (int i = 0; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms: C0 AF would decode to 0x2F, below 0x80.
  if (c < minimum || c > 0x10FFFF) return kReplacement;
  pos += length;
  return c;
}

std::wstring Decode(std::string_view utf8, bool utf16) {
  std::wstring out;
  // Enough for any input: a byte never yields more than one unit, as even four bytes make at most
  // two.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) AppendUnits(out, DecodeUtf8(utf8, pos), utf16);
  return out;
}

}  // namespace

std::string WideToUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = Unit(wide[i]);
    if (IsHighSurrogate(c) && i + 1 < wide.size() && IsLowSurrogate(Unit(wide[i + 1]))) {
      // Reverses the split in AppendUnits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (Unit(wide[i + 1]) - 0xDC00);
      ++i;
    }
    if (c > 0x10FFFF) c = kReplacement;
    AppendUtf8(out, c);
  }
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) { return Decode(utf8, sizeof(wchar_t) == 2); }

std::wstring Utf8ToUtf16(std::string_view utf8) { return Decode(utf8, true); }

}  // namespace rtl
