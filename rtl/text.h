// Conversions between our UTF-8 strings and the wide strings of the 7-Zip library and the
// operating system.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Surrogate pairs are joined whatever the width of wchar_t; a lone surrogate or a value
// beyond U+10FFFF becomes U+FFFD, so the result is always valid UTF-8.
std::string WideToUtf8(std::wstring_view wide);

// Malformed UTF-8 becomes U+FFFD, one for each byte that cannot start a sequence.
std::wstring Utf8ToWide(std::string_view utf8);

}  // namespace rtl
