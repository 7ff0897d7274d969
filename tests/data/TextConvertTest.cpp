/*
 * Checks the conversions between multibyte code pages and wide strings, and the rounding done by
 * RoundTo. Each conversion returns a new[] buffer that the caller owns. Narrow and Wide take that
 * buffer, free it, and turn a null result into "<null>", so a failed expectation shows a null
 * answer apart from an empty one. The RoundTo table pairs a value and a count of decimals with the
 * double it expects back.
 */
#include "KxRoundTo.h"
#include "KxTextConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

std::string Narrow(char* owned) {
  std::unique_ptr<char[]> holder(owned);
  return holder ? std::string(holder.get()) : std::string("<null>");
}

std::wstring Wide(wchar_t* owned) {
  std::unique_ptr<wchar_t[]> holder(owned);
  return holder ? std::wstring(holder.get()) : std::wstring(L"<null>");
}

// The same two characters in three forms. The tests convert between them and expect the exact
// bytes or wide characters back.
const char kChineseUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
const char kChineseGbk[] = "\xD6\xD0\xCE\xC4";
const wchar_t kChineseWide[] = L"\u4E2D\u6587";

TEST(TextConvert, DecodesUtf8AnsiAndGbk) {
  EXPECT_EQ(Wide(MultiByteToWide(kChineseUtf8, CP_UTF8)), kChineseWide);
  EXPECT_EQ(Wide(MultiByteToWide(kChineseUtf8, CP_ACP)), kChineseWide);
  EXPECT_EQ(Wide(MultiByteToWide(kChineseGbk, 936)), kChineseWide);
  EXPECT_EQ(Wide(MultiByteToWide("\x80", 1252)), L"\u20AC");
}

TEST(TextConvert, WideRoundTripsThroughEachCodePage) {
  const std::wstring text = std::wstring(L"Size 90x54 ") + kChineseWide;
  // For each page in the list, the ASCII part and the two characters must survive the trip there
  // and back unchanged.
  for (unsigned codePage : {0u, 65001u, 936u, 54936u}) {
    SCOPED_TRACE(codePage);
    std::unique_ptr<char[]> narrow(WideToMultiByte(text.c_str(), codePage));
    EXPECT_EQ(Wide(MultiByteToWide(narrow.get(), codePage)), text);
  }
  EXPECT_EQ(Narrow(WideToMultiByte(kChineseWide, 936)), kChineseGbk);
  EXPECT_EQ(Narrow(WideToMultiByte(kChineseWide, CP_UTF8)), kChineseUtf8);
}

TEST(TextConvert, AnsiIsUtf8HereSoBothDirectionsKeepTheBytes) {
  EXPECT_EQ(Narrow(AnsiToUtf8("plain ASCII")), "plain ASCII");
  EXPECT_EQ(Narrow(AnsiToUtf8(kChineseUtf8)), kChineseUtf8);
  EXPECT_EQ(Narrow(Utf8ToAnsi(kChineseUtf8)), kChineseUtf8);
}

TEST(TextConvert, UnmappableCharactersBecomeQuestionMarks) {
  // Each character with no byte in the page becomes one question mark, and the rest is kept. In
  // 1252 the euro sign keeps its byte \x80. In 20127 neither character maps, which gives two
  // marks.
  EXPECT_EQ(Narrow(WideToMultiByte(L"a\u4E2Db\u20AC", 1252)), "a?b\x80");
  EXPECT_EQ(Narrow(WideToMultiByte(L"\u00E9\u4E2D", 20127)), "??");
  // A lone surrogate is no character at all.
  const wchar_t broken[] = {L'x', static_cast<wchar_t>(0xD800), L'y', 0};
  EXPECT_EQ(Narrow(WideToMultiByte(broken, CP_UTF8)), "x?y");
}

TEST(TextConvert, InvalidInputStillGivesATerminatedResult) {
  // Each bad byte becomes one copy of the three-byte sequence shown in the expected text. The
  // truncated pair of bytes in the next case gives two copies.
  EXPECT_EQ(Narrow(Utf8ToAnsi("a\xFF"
                              "b")),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Narrow(Utf8ToAnsi("cut \xE4\xB8")), "cut \xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Wide(MultiByteToWide("\xD6", 936)), L"\uFFFD");
}

TEST(TextConvert, NullStaysNullAndEmptyStaysEmpty) {
  EXPECT_EQ(MultiByteToWide(nullptr, CP_ACP), nullptr);
  EXPECT_EQ(WideToMultiByte(nullptr, CP_ACP), nullptr);
  EXPECT_EQ(AnsiToUtf8(nullptr), nullptr);
  EXPECT_EQ(Utf8ToAnsi(nullptr), nullptr);
  EXPECT_EQ(Wide(MultiByteToWide("", 936)), L"");
  EXPECT_EQ(Narrow(WideToMultiByte(L"", 936)), "");
  EXPECT_EQ(Narrow(AnsiToUtf8("")), "");
}

TEST(TextConvert, UnknownCodePageGivesAnEmptyText) {
  // An unknown code page gives an empty buffer, not null, so the result can still be read as text.
  EXPECT_EQ(Narrow(WideToMultiByte(L"abc", 12345)), "");
  EXPECT_EQ(Wide(MultiByteToWide("abc", 12345)), L"");
}

TEST(RoundTo, HalvesGoAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // 1.005 to two decimals is expected back as 1.0, while 2.675 comes back as 2.68. A negative
  // count of decimals rounds to a whole number, so 12.345 with -1 gives 12, not 10, and 12.5 with
  // -3 gives 13.
  const Case cases[] = {
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {2.4, 0, 2.0},
      {-2.4, 0, -2.0},
      {1.005, 2, 1.0},
      {2.675, 2, 2.68},
      {-2.675, 2, -2.68},
      {12.345, -1, 12.0},
      {12.5, -3, 13.0},
      {3.14159, 3, 3.142},
      {-0.0004, 3, 0.0},
      {90.04999, 1, 90.0},
      // Too large to scale: already whole, kept rather than made infinite.
      {1e306, 3, 1e306},
      {-1.5e308, 3, -1.5e308},
      {2.5, 400, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(RoundTo(c.value, c.decimals), c.expected);
  }
}

TEST(RoundTo, ZeroComesOutAsNegativeZeroAndNaNStaysNaN) {
  // The result must compare equal to 0.0 yet carry the sign bit, which only signbit can see.
  const double zero = RoundTo(0.0, 3);
  EXPECT_EQ(zero, 0.0);
  EXPECT_TRUE(std::signbit(zero));
  EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), 2)));
}

}  // namespace
