#include "rtl/text.h"

#include <gtest/gtest.h>

namespace {

TEST(WideToUtf8, EncodesEveryPlaneAndReplacesWhatIsNoCharacter) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"plain/path.txt", "plain/path.txt"},
      {L"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
      {L"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
      {std::wstring(1, static_cast<wchar_t>(0xD83D)) + static_cast<wchar_t>(0xDE00), "\xf0\x9f\x98\x80"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", "\xef\xbf\xbdx"},
      {L"x" + std::wstring(1, static_cast<wchar_t>(0xDC00)), "x\xef\xbf\xbd"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::WideToUtf8(c.wide), c.utf8);
}

TEST(Utf8ToWide, RoundTripsValidTextAndReplacesMalformedBytes) {
  for (const char* text : {"", "abc", "\xc3\xa9t\xc3\xa9", "\xf0\x9f\x98\x80 ok"})
    EXPECT_EQ(rtl::WideToUtf8(rtl::Utf8ToWide(text)), text);
  const struct {
    std::string utf8;
    std::string back;
  } malformed[] = {
      {"a\xff" "b", "a\xef\xbf\xbd" "b"},
      {"\xc3", "\xef\xbf\xbd"},                   // cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},   // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // encoded surrogate
  };
  for (const auto& c : malformed) EXPECT_EQ(rtl::WideToUtf8(rtl::Utf8ToWide(c.utf8)), c.back);
}

}  // namespace
