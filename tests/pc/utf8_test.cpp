// The one UTF-8 decoder: what a malformed sequence is, and how much of it is skipped.
#include "pc/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pc {
namespace {

struct Case {
  std::string_view bytes;
  char32_t code;  // U+FFFD where invalid
  std::size_t length;
  bool valid;
};

TEST(Utf8, DecodesOneCharacterAndSaysHowFarItReached) {
  const Case cases[] = {
      {"a", U'a', 1, true},
      {"\xC3\xA9z", U'\u00E9', 2, true},
      {"\xE2\x96\x91", U'\u2591', 3, true},
      {"\xF0\x9F\x90\x9F", U'\U0001F41F', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {std::string_view("\0", 1), U'\0', 1, true},
      {"\x80z", U'\uFFFD', 1, false},             // a stray continuation byte
      {"\xFFz", U'\uFFFD', 1, false},             // a byte that opens nothing
      {"\xC0\xAF", U'\uFFFD', 1, false},          // overlong '/'
      {"\xE0\x80\xAF", U'\uFFFD', 1, false},      // overlong, three bytes
      {"\xF0\x80\x80\xAF", U'\uFFFD', 1, false},  // overlong, four bytes
      {"\xED\xA0\x80", U'\uFFFD', 1, false},      // a surrogate
      {"\xF4\x90\x80\x80", U'\uFFFD', 1, false},  // past U+10FFFF
      {"\xE2\x96z", U'\uFFFD', 2, false},         // broken after two bytes: z starts afresh
      {"\xC3\xC3\xA9", U'\uFFFD', 1, false},      // broken by the next lead byte
      {"\xE2\x96", U'\uFFFD', 0, false},          // cut short: more may follow
      {"\xF0", U'\uFFFD', 0, false},
      {"", U'\uFFFD', 0, false},
  };
  for (const Case& c : cases) {
    Utf8Char got = decodeUtf8(c.bytes);
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.length, c.length);
    EXPECT_EQ(got.valid, c.valid);
  }
}

TEST(Utf8, EveryCodeTheEncoderWritesDecodesBack) {
  for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x11000 ? 1 : 0x101)) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    appendUtf8(bytes, c);
    Utf8Char got = decodeUtf8(bytes);
    ASSERT_TRUE(got.valid) << std::hex << unsigned(c);
    ASSERT_EQ(got.code, c);
    ASSERT_EQ(got.length, bytes.size());
  }
}

}  // namespace
}  // namespace pc
