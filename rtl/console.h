// The standard text files, as the run-time library keeps them: a failed write leaves its OS
// error pending until the I/O check, and later writes are skipped while one is pending.
#pragma once

#include <string_view>

namespace rtl {

enum class TextFile { Output, ErrOutput };

// Writes `text` and the line break CR LF as one line.
void WriteLn(TextFile file, std::string_view text);

// Raises EInOutError when a write left an error pending, and clears it.
void IOCheck();

// Writes to the standard file directly; returns 0 or the OS error. Platform.
int WriteStandardFile(TextFile file, std::string_view text);

}  // namespace rtl
