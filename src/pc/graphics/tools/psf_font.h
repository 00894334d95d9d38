#pragma once
// Console fonts (PSF1 and PSF2, gzip-compressed as Debian ships them) for the build-time font
// generators: the glyph bitmaps and which characters each glyph shows.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pc::fonttools {

struct PsfFont {
  std::size_t height = 0;             // rows per glyph, each a byte (fonts 8 pixels wide)
  std::vector<std::uint8_t> bitmaps;  // glyph g's rows from g * height, bit 7 the leftmost pixel
  std::map<char32_t, std::size_t> glyphOfChar;  // from the font's Unicode table, if it has one

  std::size_t glyphCount() const { return height ? bitmaps.size() / height : 0; }
  const std::uint8_t* glyph(std::size_t g) const { return &bitmaps[g * height]; }
  // The glyph the Unicode table gives a character, or nullptr. Where the table names a
  // character twice the first glyph counts; a character only part of a sequence has none.
  const std::uint8_t* glyphFor(char32_t c) const;
};

// Reads the font at `path`, which must be 8 pixels wide; throws std::runtime_error naming the
// path and what is wrong.
PsfFont readPsfFont(const std::string& path);

}  // namespace pc::fonttools
