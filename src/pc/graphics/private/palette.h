#pragma once
// The colours a PC monitor shows for the framebuffer's colour indexes.
#include <cstdint>

namespace pc {

struct Rgb {
  std::uint8_t r, g, b;
};

// Index 0..15 in the standard 16-colour palette of the EGA and VGA modes; on the two-colour
// CGA mode (6) 0 is black and anything else white.
Rgb paletteColor(int videoMode, std::uint8_t index);

}  // namespace pc
