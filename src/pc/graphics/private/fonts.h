#pragma once
// Font data linked into the program, generated at build time by tools/font_gen.
#include <cstdint>

namespace pc::bgi::fonts {

// The 8x8 bitmap font in CP437 order: 8 rows per character, bit 7 the leftmost pixel.
extern const std::uint8_t bitmap8x8[256][8];

// A Hershey glyph: horizontal extent (left..right is its advance) and a run of points into the
// font's point table, each an (x, y) pair; x == penUp lifts the pen. y grows downwards.
inline constexpr std::int8_t penUp = -128;
struct StrokeGlyph {
  std::int8_t left, right;
  std::uint16_t first, count;
};

// A stroke font for ASCII 32..126, in font units, with the vertical metrics of its capitals.
struct StrokeFont {
  const StrokeGlyph* glyphs;  // 95 glyphs, the first one for ' '
  const std::int8_t* points;  // x, y pairs
  int capTop;                 // y of the top of 'H'
  int baseline;               // y of the bottom of 'H'
  int descent;                // y of the bottom of 'p'
};

const StrokeFont& triplex();
const StrokeFont& sansSerif();
const StrokeFont& small();

}  // namespace pc::bgi::fonts
