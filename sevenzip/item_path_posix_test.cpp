#include "sevenzip/item_path.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemTarget, JoinsPathsThatStayBelowTheDestination) {
  const struct {
    const char* item;
    const char* target;
  } cases[] = {
      {"x.txt", "/d/x.txt"},
      {"a/b/x.txt", "/d/a/b/x.txt"},
      {"./a//b/./x.txt", "/d/a/b/x.txt"},
      {"a/../x.txt", "/d/x.txt"},
      {"a\\b", "/d/a\\b"},  // a backslash is an ordinary character here
      {"..x/y..", "/d/..x/y.."},
      {"C:x", "/d/C:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(sevenzip::ItemTarget("/d/", c.item), c.target) << c.item;
}

TEST(ItemTarget, RefusesPathsThatLeaveTheDestinationOrNameNothing) {
  for (const char* item : {"", "/", "/etc/passwd", "//x", "..", "../x", "a/../../x", "a/b/../../..",
                           "./..", ".", "a/..", "./"})
    EXPECT_EQ(sevenzip::ItemTarget("/d/", item), std::nullopt) << item;
}

}  // namespace
