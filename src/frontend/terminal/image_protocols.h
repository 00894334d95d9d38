#pragma once
// The two ways a terminal can be sent a real picture: DEC sixel graphics, and the kitty
// graphics protocol (zlib-compressed RGB, base64, in chunks). Both take a grid of PC colour
// indexes 0..15 and return the escape sequence to write, to be drawn at the cursor.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/terminal/block_scaler.h"  // for GridSize

namespace qb::terminal {

// A sixel picture of exactly `size` pixels in the PC's 16-colour palette.
std::string sixelImage(const std::vector<std::uint8_t>& points, GridSize size);

// A kitty picture of `size` pixels, shown scaled over `cells` terminal cells; the cursor stays
// where it is and the terminal sends no reply. The picture replaces the previous one.
// Empty when the picture could not be packed.
std::string kittyImage(const std::vector<std::uint8_t>& points, GridSize size, GridSize cells);
// Removes our picture from a kitty terminal.
std::string kittyDelete();

}  // namespace qb::terminal
