/*
 * Compares SysErrorMessage with the raw text that the system gives for the same code, so no
 * wording is fixed here, and checks that GetLastOSError reads what SetLastError stored.
 */
#include "rtl/sys_error.h"

#include <gtest/gtest.h>

#include "rtl/text.h"
#include "rtl/windows_api.h"

namespace {

std::string Untrimmed(DWORD code) {
  // Zeroed, so a failed call leaves an empty string to convert.
  wchar_t text[1024] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 1024, nullptr);
  return rtl::WideToUtf8(text);
}

// The texts themselves are the system's: Wine's differ from Windows'.
TEST(SysErrorMessage, IsTheSystemsTextWithoutItsPeriodAndLineBreak) {
  for (const DWORD code : {ERROR_INVALID_FUNCTION, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
                           ERROR_SHARING_VIOLATION, ERROR_ALREADY_EXISTS}) {
    const std::string text = rtl::SysErrorMessage(static_cast<int>(code));
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_EQ(text, rtl::TrimSystemText(Untrimmed(code))) << code;
    // Shows that there was something to trim; without it, an untrimmed text could pass.
    EXPECT_NE(text, Untrimmed(code)) << code;
  }
  EXPECT_EQ(rtl::SysErrorMessage(12345), "");
}

TEST(GetLastOSError, IsTheThreadsLastError) {
  SetLastError(ERROR_SHARING_VIOLATION);
  EXPECT_EQ(rtl::GetLastOSError(), ERROR_SHARING_VIOLATION);
}

}  // namespace
