#include "rtl/file_system.h"

#include <gtest/gtest.h>

#include "rtl/exceptions.h"

namespace {

TEST(ForceDirectories, RaisesForAnEmptyPath) {
  try {
    rtl::ForceDirectories("");
    FAIL() << "no exception";
  } catch (const rtl::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unable to create directory");
  }
}

}  // namespace
