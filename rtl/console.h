// The standard text files. A failed write leaves its OS error pending until the I/O check, and
// later writes are skipped while one is pending, so that one check after a whole line tells
// whether all of it went out, and why not.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

enum class TextFile { Output, ErrOutput };

// `text` with each control character (U+0000 to U+001F, U+007F) shown as '?': a name or a
// system text that holds a line break must not make the line two.
std::string OneLine(std::string_view text);

// Writes `text`, as OneLine shows it, and the line break CR LF.
void WriteLn(TextFile file, std::string_view text);

// Raises EInOutError when a write left an error pending, and clears it.
void IOCheck();

// Writes to the standard file directly; returns 0 or the OS error. Platform.
int WriteStandardFile(TextFile file, std::string_view text);

}  // namespace rtl
