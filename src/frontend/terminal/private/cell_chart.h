#pragma once
// A graphics screen drawn at cell resolution, for terminals without pixel pictures: lines, bars
// and curves as braille dots or half blocks (a filled cell as a block) in their colours, and every
// text the graphics library kept written as real characters, in its colour, in the cell nearest its
// place, over the picture. Rows are laid out so that texts which would overlap in one row get
// rows of their own; the picture between them is stretched or squeezed to follow. Pure.
#include <cstdint>
#include <vector>

#include "pc/display.h"  // for pc::Framebuffer

namespace qb::terminal {

struct ChartCell {
  char32_t glyph = U' ';
  std::uint8_t fg = 7;  // framebuffer colour index
  std::uint8_t bg = 0;  // framebuffer colour index; 0 is the screen's black
  bool text = false;    // a character of a text
  bool operator==(const ChartCell&) const = default;
};

// How the picture is drawn: braille dots (2 by 4 a cell) where the terminal's font has them,
// else half blocks (1 by 2, two colours), which the Linux console's fonts have.
enum class CellDots { braille, halfBlocks };

// `frame` on a grid of `cols` x `rows` cells, row-major. Colour 0 is the background.
std::vector<ChartCell> drawCellChart(const pc::Framebuffer& frame, int cols, int rows,
                                     CellDots dots = CellDots::braille);

}  // namespace qb::terminal
