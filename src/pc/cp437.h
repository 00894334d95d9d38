#pragma once
// Code page 437, the PC's character set, and its Unicode equivalents.
#include <cstdint>
#include <string>

namespace pc {

// The glyph a PC shows for a character byte (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t ch);
std::string cp437ToUtf8(std::uint8_t ch);
// The CP437 byte for a Unicode character, or -1 when the code page has none.
int unicodeToCp437(char32_t c);

}  // namespace pc
