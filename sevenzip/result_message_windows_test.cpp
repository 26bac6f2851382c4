#include "sevenzip/result_message.h"

#include <gtest/gtest.h>

#include "rtl/sys_error.h"
#include "rtl/text.h"
#include "rtl/windows_api.h"

namespace {

TEST(ResultMessage, IsTheSystemsTextForTheResultAsItIs) {
  wchar_t untrimmed[1024] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 0x80004005, 0,
                 untrimmed, 1024, nullptr);
  EXPECT_EQ(sevenzip::ResultMessage(1), rtl::SysErrorMessage(1));
  EXPECT_EQ(sevenzip::ResultMessage(static_cast<sevenzip::HRESULT>(0x80004005)),
            rtl::TrimSystemText(rtl::WideToUtf8(untrimmed)));
  EXPECT_FALSE(sevenzip::ResultMessage(static_cast<sevenzip::HRESULT>(0x80070005)).empty());
  EXPECT_EQ(sevenzip::ResultMessage(static_cast<sevenzip::HRESULT>(0x80001234)), "");
}

}  // namespace
