#pragma once
// The PC's 8x16 VGA text font in code page 437 order. Each glyph is 16 rows of 8 pixels, the
// leftmost pixel in bit 7. The data is generated at build time from a console font package.
#include <array>
#include <cstdint>

namespace qb::window {

inline constexpr int glyphRows = 16;
using Glyph = std::array<std::uint8_t, glyphRows>;

extern const std::array<Glyph, 256> vgaFont;

}  // namespace qb::window
