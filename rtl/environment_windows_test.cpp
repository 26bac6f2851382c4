/*
 * Sets a variable in the test's own process by the system call and reads it back as UTF-8.
 */
#include "rtl/environment.h"

#include <gtest/gtest.h>

#include "rtl/windows_api.h"

namespace {

TEST(EnvironmentValue, TellsAnEmptyValueFromNoneAndReadsAnyCharacter) {
  // Null deletes the variable, so a value inherited from the parent cannot upset the first check.
  SetEnvironmentVariableW(L"QUENDLE_TEST_VALUE", nullptr);
  EXPECT_EQ(rtl::EnvironmentValue("QUENDLE_TEST_VALUE"), std::nullopt);
  SetEnvironmentVariableW(L"QUENDLE_TEST_VALUE", L"");
  EXPECT_EQ(rtl::EnvironmentValue("QUENDLE_TEST_VALUE"), "");
  SetEnvironmentVariableW(L"QUENDLE_TEST_VALUE", L"p\u00e4ss w\u00f6rd 9");
  EXPECT_EQ(rtl::EnvironmentValue("QUENDLE_TEST_VALUE"), "p\xc3\xa4ss w\xc3\xb6rd 9");
  SetEnvironmentVariableW(L"QUENDLE_TEST_VALUE", nullptr);
}

}  // namespace
