/*
 * Checks a known code, zero, and a code for which glibc only makes up a text.
 */
#include "rtl/sys_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SysErrorMessage, IsTheSystemsTextOrNothing) {
  EXPECT_EQ(rtl::SysErrorMessage(ENOENT), "No such file or directory");
  EXPECT_EQ(rtl::SysErrorMessage(0), "");
  EXPECT_EQ(rtl::SysErrorMessage(99999), "");
}

}  // namespace
