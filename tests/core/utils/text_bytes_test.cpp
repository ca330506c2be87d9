/*
 * Fixes how text and raw bytes are converted: parsing with fallbacks, splitting, pattern checks,
 * encodings, and integers in both byte orders. The text parsers answer unreadable input with a
 * default value, whereas the byte helpers throw std::out_of_range when a range leaves the buffer.
 * Each test is independent, and within the byte test one buffer is written repeatedly, so its
 * expectations build on the previous writes.
 */
#include <array>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/utils/byte_utils.h"
#include "core/utils/expand.h"
#include "core/utils/string_utils.h"

namespace kestrune {
namespace {

using namespace StringUtils;

TEST(StringParsing, NumbersAndLists) {
  EXPECT_EQ(ToInt(" 42 "), 42);
  EXPECT_EQ(ToInt("4x"), 0);
  EXPECT_EQ(ToLong("-9000000000"), -9'000'000'000);
  EXPECT_FLOAT_EQ(ToFloat("1.5"), 1.5f);
  // 70000 exceeds the 32767 a short can hold; the result is 0, not the wrapped value 4464.
  EXPECT_EQ(ToShort("70000"), 0);
  // The empty piece is dropped, while the unreadable x keeps its place as the default 7.
  EXPECT_EQ(ToInts("1,x,,3", ",", 7), (std::vector<int32_t>{1, 7, 3}));
  EXPECT_TRUE(ToInts("1,2", "", 7).empty());
  EXPECT_EQ(ToDoubles("0.5||2", "||", 0), (std::vector<double>{0.5, 2}));
  EXPECT_EQ(ToStrings("a;;b", ";"), (std::vector<std::string>{"a", "b"}));
}

TEST(StringParsing, StrToIntAcceptsOnlyTextsThatFit) {
  struct Case {
    const char* text;
    int32_t want;
  };
  // The accepted range is narrower than int32_t: 2'000'000'000 would fit the type but gives the
  // default. The minus sign uses up length too, so -12345678 passes and -123456789 does not. A
  // result of -1 can therefore mean failure.
  const Case cases[] = {
      {"123", 123},       {"-45", -45},        {"1999999999", 1'999'999'999},
      {"2000000000", -1}, {"-123456789", -1},  {"-12345678", -12'345'678},
      {"", -1},           {"12345678901", -1}, {"12a", -1},
      {"-", -1},          {"0012", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.want) << c.text;
  EXPECT_EQ(StrToInt("x", 9), 9);
}

TEST(StringSplitting, PiecesAndReplacements) {
  EXPECT_EQ(SplitString("a.b", "."), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitString("abc", ","), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(SplitString("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  // Empty input yields no list at all, so the result has to be checked before use.
  EXPECT_EQ(SplitString("", ","), std::nullopt);
  EXPECT_EQ(SplitRemoveEmpty(",a,,b,", ","), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Replace("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(Replace("", "-", "+"), "");
  EXPECT_TRUE(IsNullOrEmpty(""));
  EXPECT_EQ(ReplaceBadChar("a--b(c)"), "abc");
  EXPECT_EQ(ReplaceBadChar("名字@@;ok\"\""), "名字ok");
  EXPECT_FALSE(ChkBadChar("plain"));
  EXPECT_FALSE(ChkBadChar(""));
  EXPECT_TRUE(ChkBadChar("semi;colon"));
}

TEST(StringValidation, Patterns) {
  EXPECT_TRUE(IsNumber("12"));
  // A numeric start is enough, so true does not promise that the whole text converts; ToInt gives
  // 0 for such mixed text.
  EXPECT_TRUE(IsNumber("12.5a"));
  EXPECT_FALSE(IsNumber("-1"));
  EXPECT_TRUE(IsURL("https://www.example.com/a/b.html?x=1&y=%20"));
  EXPECT_TRUE(IsURL("http://a-b.cn"));
  EXPECT_FALSE(IsURL("ftp://example.com"));
  // The host needs a dot, so a bare machine name is refused.
  EXPECT_FALSE(IsURL("http://localhost"));
  EXPECT_TRUE(IsPhoneNumber("010-12345678"));
  EXPECT_TRUE(IsPhoneNumber("1234567"));
  EXPECT_FALSE(IsPhoneNumber("12345"));
  EXPECT_TRUE(IsIdentityNumber("11010519491231002X"));
  EXPECT_TRUE(IsIdentityNumber("abc123456789012345"));  // 15 digits at the end suffice
  EXPECT_FALSE(IsIdentityNumber("1234"));
  EXPECT_TRUE(IsValidEmail("pilot@station.example"));
  EXPECT_FALSE(IsValidEmail("pilot@"));
  // Only the first letter changes, despite the name.
  EXPECT_EQ(ToLowerCase("ABC"), "aBC");
  EXPECT_EQ(ToUpperFirst("abc"), "Abc");
  EXPECT_EQ(ToToLowerFirst("Abc"), "abc");
  EXPECT_EQ(ToUpperFirst("-abc"), "-abc");
}

TEST(Encodings, Utf16EscapesAndCodePages) {
  EXPECT_EQ(Expand::StringToUnicode("中"), "\\u4E2D");
  // Characters beyond U+FFFF become a surrogate pair: 0x1F600 - 0x10000 is 0xF600, whose upper and
  // lower ten bits give D83D and DE00.
  EXPECT_EQ(Expand::StringToUnicode("A😀"), "\\u0041\\uD83D\\uDE00");
  EXPECT_EQ(Expand::UnicodeToString("\\u4E2D"), "中");
  // Text outside the escapes is dropped, here the trailing xy.
  EXPECT_EQ(Expand::UnicodeToString("\\u0041\\uD83D\\uDE00xy"), "A😀");
  EXPECT_EQ(Expand::UnicodeToString("\\u4E"), "");
  // The emoji counts 6, three for each surrogate, although it takes four bytes in UTF-8.
  EXPECT_EQ(Expand::SplitNameByUTF8("a中é😀"), 1 + 3 + 2 + 6);
  EXPECT_EQ(Expand::UTF8ToGb2312("飞船A"), "飞船A");
  // GB2312 has no emoji, so a single question mark replaces it.
  EXPECT_EQ(Expand::Gb2312ToUTF8("飞😀"), "飞?");
}

TEST(Bytes, BothByteOrdersAndCheckedRanges) {
  std::array<uint8_t, 4> b{};
  ByteUtils::WriteToJava(b, 0, 1);
  EXPECT_EQ(b, (std::array<uint8_t, 4>{0, 0, 0, 1}));
  ByteUtils::WriteTo(b, 0, int32_t{1});
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 0, 0, 0}));
  // Written at offset 2, low byte first; the first two bytes keep the values of the write before.
  ByteUtils::WriteTo(b, 2, uint16_t{0x1234});
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 0, 0x34, 0x12}));
  const std::array<uint8_t, 4> java{0, 0, 1, 0};
  EXPECT_EQ(ByteUtils::ReadToJava(java, 0), 256);
  const std::array<uint8_t, 2> pair{0x12, 0x34};
  // The highest byte comes first here, despite the LE in the name: 0x12 then 0x34 reads as 0x1234.
  // The arguments after the buffer are byte count and offset.
  EXPECT_EQ(Expand::ReadIntLE(pair, 2, 0), 0x1234);
  std::array<uint8_t, 3> out{};
  Expand::WriteIntLE(out, 0x1234, 2, 1);
  EXPECT_EQ(out, (std::array<uint8_t, 3>{0, 0x12, 0x34}));

  EXPECT_EQ(ByteUtils::ToHex(uint8_t{0x0A}), "0A");
  EXPECT_EQ(ByteUtils::ToHex(pair), "1234");
  const std::array<uint8_t, 2> ab{0xAB, 0x01};
  EXPECT_EQ(ByteUtils::ToHex(ab, "x2"), "ab01");
  EXPECT_EQ(ByteUtils::ToHex(ab, 1, 1), "01");
  const std::array<uint8_t, 3> text{'a', 'b', 'c'};
  EXPECT_EQ(ByteUtils::Utf8ToStr(text, 1, 2), "bc");

  // Four bytes from offset 1 would need a buffer of five. The calls below likewise overrun, or
  // start before, their buffers.
  EXPECT_THROW(ByteUtils::ReadToJava(java, 1), std::out_of_range);
  EXPECT_THROW(ByteUtils::WriteTo(b, 3, uint16_t{1}), std::out_of_range);
  EXPECT_THROW(ByteUtils::ToHex(ab, 1, 2), std::out_of_range);
  EXPECT_THROW(ByteUtils::ToStr(text, -1, 1), std::out_of_range);
  EXPECT_THROW(Expand::ReadIntLE(pair, 5, 0), std::out_of_range);
}

}  // namespace
}  // namespace kestrune
