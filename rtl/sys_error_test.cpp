/*
 * Checks trimming on its own, with fixed texts that need no system call.
 */
#include "rtl/sys_error.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimSystemText, DropsTrailingBlanksControlsAndPeriods) {
  // In "v1.2 ready" the inner period stays, because trimming stops at the "y"; "..." trims away
  // entirely.
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {"Access is denied.\r\n", "Access is denied"},
      {"The parameter is incorrect. ", "The parameter is incorrect"},
      {"...", ""},
      {"v1.2 ready", "v1.2 ready"},
      {"Tab\t.\x7f", "Tab"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::TrimSystemText(c.text), c.trimmed) << c.text;
}

}  // namespace
