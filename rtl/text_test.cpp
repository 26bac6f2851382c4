/*
 * Checks the conversions in both directions against exact bytes and units, and through round
 * trips. Lone surrogates and malformed bytes get the most attention, since there a change could
 * make two different names equal.
 */
#include "rtl/text.h"

#include <gtest/gtest.h>

namespace {

std::wstring Units(std::initializer_list<unsigned> units) {
  std::wstring wide;
  for (const unsigned unit : units) wide += static_cast<wchar_t>(unit);
  return wide;
}

TEST(WideToUtf8, EncodesEveryPlaneAndKeepsLoneSurrogatesApart) {
  // In {0xDBFF, 0xDBFF, 0xDFFF} the first unit stays alone, since a high surrogate follows it, and
  // the other two join to U+10FFFF, the last code point.
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"plain/path.txt", "plain/path.txt"},
      {L"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
      {L"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
      {Units({0xD83D, 0xDE00}), "\xf0\x9f\x98\x80"},
      {Units({0xD800, 'x'}), "\xed\xa0\x80x"},
      {Units({'x', 0xDC00}), "x\xed\xb0\x80"},
      {Units({0xDBFF, 0xDBFF, 0xDFFF}), "\xed\xaf\xbf\xf4\x8f\xbf\xbf"},
      {Units({0xDC00, 0xD800}), "\xed\xb0\x80\xed\xa0\x80"},  // the wrong order pairs nothing
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::WideToUtf8(c.wide), c.utf8);
  // Only a four-byte wchar_t can hold these values in one element; a narrower one would cut them.
  if constexpr (sizeof(wchar_t) == 4) {
    EXPECT_EQ(rtl::WideToUtf8(Units({0x1F600})), "\xf0\x9f\x98\x80");
    EXPECT_EQ(rtl::WideToUtf8(Units({0x110000})), "\xef\xbf\xbd");
  }
}

// Two names that differ only in an unpaired surrogate must not meet in one file.
TEST(WideToUtf8, KeepsWideTextApartThatDiffersOnlyInALoneSurrogate) {
  EXPECT_NE(rtl::WideToUtf8(Units({'a', 0xD800})), rtl::WideToUtf8(Units({'a', 0xDC00})));
  for (const std::wstring& wide : {Units({'a', 0xD800}), Units({0xDFFF}), Units({0xDC00, 0xD800, 'z'})})
    EXPECT_EQ(rtl::Utf8ToUtf16(rtl::WideToUtf8(wide)), wide);
}

TEST(Utf8ToWide, RoundTripsValidTextAndReplacesMalformedBytes) {
  for (const char* text : {"", "abc", "\xc3\xa9t\xc3\xa9", "\xf0\x9f\x98\x80 ok", "\xed\xa0\x80"})
    EXPECT_EQ(rtl::WideToUtf8(rtl::Utf8ToWide(text)), text);
  // "\xff" and "b" are separate literals because b is a hex digit and would be read as part of the
  // escape. Each U+FFFD comes back as EF BF BD, so the number of replacements can be counted: the
  // overlong pair gives two.
  const struct {
    std::string utf8;
    std::string back;
  } malformed[] = {
      {"a\xff" "b", "a\xef\xbf\xbd" "b"},
      {"\xc3", "\xef\xbf\xbd"},                   // cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},   // overlong
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // beyond U+10FFFF
  };
  for (const auto& c : malformed) EXPECT_EQ(rtl::WideToUtf8(rtl::Utf8ToWide(c.utf8)), c.back);
}

// The library's wide strings carry UTF-16 units even where wchar_t has room for more.
TEST(Utf8ToUtf16, SplitsCharactersBeyondU_FFFFIntoSurrogatePairs) {
  // U+1F511 less 0x10000 is 0xF511, which splits into 0xD83D and 0xDD11.
  EXPECT_EQ(rtl::Utf8ToUtf16("key\xf0\x9f\x94\x91"), (std::wstring(L"key") + Units({0xD83D, 0xDD11})));
  EXPECT_EQ(rtl::Utf8ToUtf16("\xc3\xa9\xe6\x97\xa5"), L"\u00e9\u65e5");
  EXPECT_EQ(rtl::Utf8ToUtf16("a\xff"), Units({'a', 0xFFFD}));
}

}  // namespace
