#include "sevenzip/item_path.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using sevenzip::PosixItemTarget;
using sevenzip::WindowsItemTarget;

TEST(PosixItemTarget, JoinsPathsThatStayBelowTheDestination) {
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
      {"CON", "/d/CON"},
  };
  for (const auto& c : cases) EXPECT_EQ(PosixItemTarget("/d/", c.item), c.target) << c.item;
}

TEST(PosixItemTarget, RefusesPathsThatLeaveTheDestination) {
  for (const char* item : {"/", "/etc/passwd", "//x", "..", "../x", "a/../../x", "a/b/../../..", "./.."})
    EXPECT_EQ(PosixItemTarget("/d/", item), std::nullopt) << item;
}

// Such an item is no file of its own: it points at the destination, where creating it fails.
TEST(ItemTarget, GivesTheDestinationItselfForAPathThatNamesNothing) {
  for (const char* item : {"", ".", "./", "a/..", "a/b/../..", "a//./../"}) {
    EXPECT_EQ(PosixItemTarget("/d/", item), "/d/") << item;
    EXPECT_EQ(WindowsItemTarget("D:\\d\\", item), "D:\\d\\") << item;
  }
}

TEST(WindowsItemTarget, JoinsWithBackslashesReadingSlashesAsDelimiters) {
  const struct {
    const char* item;
    const char* target;
  } cases[] = {
      {"x.txt", "D:\\d\\x.txt"},
      {"a/b\\x.txt", "D:\\d\\a\\b\\x.txt"},
      {"a\\.\\\\b/../x.txt", "D:\\d\\a\\x.txt"},
      {"..x\\.y", "D:\\d\\..x\\.y"},
      {"CONSOLE.txt", "D:\\d\\CONSOLE.txt"},
      {"COM10", "D:\\d\\COM10"},
      {"nul-not.txt", "D:\\d\\nul-not.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsItemTarget("D:\\d\\", c.item), c.target) << c.item;
}

// The system drops them from the file it makes; the target is named as it will be.
TEST(WindowsItemTarget, DropsTheDotsAndBlanksThatEndEachName) {
  const struct {
    const char* item;
    const char* target;
  } cases[] = {
      {"README.", "D:\\d\\README"},
      {"notes ", "D:\\d\\notes"},
      {"config./setup.ini", "D:\\d\\config\\setup.ini"},
      {"a. .. \\b .", "D:\\d\\a\\b"},
      {"...x. y./z", "D:\\d\\...x. y\\z"},  // only where a name ends
      {"a../../x", "D:\\d\\x"},
      {"a/.. /../x", "D:\\d\\a\\x"},  // ".." takes away the part before it, whatever it is
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsItemTarget("D:\\d\\", c.item), c.target) << c.item;
}

TEST(WindowsItemTarget, RefusesDrivesRootsStreamsDevicesAndClimbing) {
  for (const char* item :
       {"\\", "/x", "\\x", "\\\\server\\share\\x", "//server/share/x", "\\\\?\\C:\\x",
        "C:\\x", "C:x", "c:/x", "a\\C:x", "file.txt:stream", "a\\..\\..\\x", "..\\x", "../x",
        "CON", "con.txt", "a\\NUL", "Aux.dll", "COM1", "lpt9.log", "COM\xC2\xB9", "CONIN$",
        "NUL .txt", "CON.", "nul ", "lpt1 . ", "a\\aux. \\b", "...", ". \\x", ". ", ".. ",
        ".. \\x", ".. \\.. \\x", "a/ ./b"})
    EXPECT_EQ(WindowsItemTarget("D:\\d\\", item), std::nullopt) << item;
}

// A name ends at a NUL for the system, which would read "..\0/x" as the folder above.
TEST(ItemTarget, RefusesPathsHoldingANulOnEitherPlatform) {
  for (const std::string_view item : {"..\0/x"sv, "a\0b"sv, "\0"sv, "x/\0"sv, "x/.\0y"sv}) {
    EXPECT_EQ(PosixItemTarget("/d/", item), std::nullopt);
    EXPECT_EQ(WindowsItemTarget("D:\\d\\", item), std::nullopt);
  }
}

}  // namespace
