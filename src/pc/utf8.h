#pragma once
// UTF-8, the text of terminals, windows, key scripts and font tables, both ways.
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// Appends the UTF-8 bytes of a Unicode character.
void appendUtf8(std::string& out, char32_t c);

struct Utf8Char {
  char32_t code = U'\uFFFD';  // U+FFFD when malformed
  std::size_t length = 0;     // bytes used; 0 when the text ends inside the sequence
  bool valid = false;
};

// Decodes the character at the start of `text`. A malformed sequence (a byte that opens none, a
// byte that does not continue it, an overlong form, a surrogate, a code past U+10FFFF) is invalid
// and spans its longest well-formed start, at least one byte, so that decoding goes on at the
// byte that broke it. A sequence cut short by the end of `text` has length 0: more may follow.
Utf8Char decodeUtf8(std::string_view text);

}  // namespace pc
