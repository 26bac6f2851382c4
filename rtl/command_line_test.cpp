/*
 * Runs a table of lines through the splitter and compares whole argument lists, so that order and
 * count matter as well as text.
 */
#include "rtl/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::wstring>;

TEST(SplitCommandLine, SplitsAtBlanksAndControlsAndGroupsWithQuotes) {
  // In the last case the escape \x01 ends before the x, which is no hex digit, so U+0001 separates
  // and x is an argument.
  const struct {
    const wchar_t* line;
    Args args;
  } cases[] = {
      {L"", {}},
      {L"   \t ", {}},
      {L"q.exe", {L"q.exe"}},
      {L"q.exe 7z.dll a.7z D:\\out", {L"q.exe", L"7z.dll", L"a.7z", L"D:\\out"}},
      {L"  q.exe\t7z.dll\r\n a.7z  ", {L"q.exe", L"7z.dll", L"a.7z"}},
      {L"q.exe \"C:\\Program Files\\7-Zip\\7z.dll\" x",
       {L"q.exe", L"C:\\Program Files\\7-Zip\\7z.dll", L"x"}},
      {L"q.exe a\"b c\"d", {L"q.exe", L"ab cd"}},           // quotes inside an argument
      {L"q.exe \"\" a.7z", {L"q.exe", L"a.7z"}},             // an empty pair does not count
      {L"q.exe \"\"\"\" x", {L"q.exe", L"x"}},
      {L"q.exe \"open quote runs on", {L"q.exe", L"open quote runs on"}},
      {L"q.exe a\\\"b c\\\"", {L"q.exe", L"a\\b c\\"}},      // no escape character
      {L"q.exe \u00e9t\u00e9 \x01x", {L"q.exe", L"\u00e9t\u00e9", L"x"}},
  };
  // The line is printed on a mismatch, as the shared loop would not tell which case failed.
  for (const auto& c : cases) EXPECT_EQ(rtl::SplitCommandLine(c.line), c.args) << c.line;
}

}  // namespace
