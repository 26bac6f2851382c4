// Conversions between our UTF-8 strings and the wide strings of the 7-Zip library and the
// operating system.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Surrogate pairs are joined whatever the width of wchar_t. A lone surrogate keeps a
// three-byte sequence of its own (the generalised UTF-8 that keeps ill-formed UTF-16 apart),
// so that names differing only there stay different; a value beyond U+10FFFF becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

// Code points, as this platform's wchar_t holds them (UTF-16 on Windows, UTF-32 elsewhere). A
// surrogate's own sequence comes back as that surrogate, so wide text of Windows survives the
// round trip unchanged. Malformed UTF-8 becomes U+FFFD, one for each byte that cannot start a
// sequence.
std::wstring Utf8ToWide(std::string_view utf8);

// UTF-16 code units, one in each wchar_t whatever its width: a character beyond U+FFFF as a
// surrogate pair. Malformed input is replaced as by Utf8ToWide.
std::wstring Utf8ToUtf16(std::string_view utf8);

}  // namespace rtl
