#include "sevenzip/password.h"

#include "rtl/text.h"

namespace sevenzip {

// The library keeps 16 bits of each unit, and its own tools hand it UTF-16.
Password::Password(std::string_view text) : units_(rtl::Utf8ToUtf16(text)) {}

}  // namespace sevenzip
