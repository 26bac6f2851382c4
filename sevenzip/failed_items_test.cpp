#include "sevenzip/failed_items.h"

#include <gtest/gtest.h>

namespace {

TEST(FailedItems, NamesTheFirstFailureAndCountsTheRest) {
  sevenzip::FailedItems failed;
  EXPECT_FALSE(failed.Any());
  failed.Add(3, "a/x.bin");
  EXPECT_TRUE(failed.Any());
  EXPECT_EQ(failed.Message(), "CRC error in \"a/x.bin\"");
  failed.Add(2, "b");
  EXPECT_EQ(failed.Message(), "CRC error in \"a/x.bin\" (and 1 more item)");
  failed.Add(2, "c");
  EXPECT_EQ(failed.Message(), "CRC error in \"a/x.bin\" (and 2 more items)");
}

TEST(OperationResultText, NamesEveryKindTheLibraryReports) {
  const char* kinds[] = {"Unsupported method", "Data error", "CRC error", "Unavailable data",
                         "Unexpected end of data", "Data after the end of the payload",
                         "Not an archive", "Headers error", "Wrong password"};
  for (int result = 1; result <= 9; ++result)
    EXPECT_EQ(sevenzip::OperationResultText(result), kinds[result - 1]);
  EXPECT_EQ(sevenzip::OperationResultText(10), "Error 10");
  EXPECT_EQ(sevenzip::OperationResultText(-1), "Error -1");
}

}  // namespace
