/*
 * Sends the text's bytes unconverted to standard output or standard error through WriteAll.
 */
#include <unistd.h>

#include "rtl/console.h"
#include "rtl/file_handle.h"

namespace rtl {

int WriteStandardFile(TextFile file, std::string_view text) {
  return WriteAll(file == TextFile::Output ? STDOUT_FILENO : STDERR_FILENO, text.data(), text.size());
}

}  // namespace rtl
