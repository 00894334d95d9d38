#pragma once
// Shrinks (or stretches) the graphics framebuffer onto a coarser grid without losing thin
// lines, and builds the Unicode quadrant characters that show four grid points in one cell.
//
// The chart is mostly one background colour crossed by one-pixel lines and small text. A plain
// nearest-pixel sample would drop most of those lines, so each grid point takes the colour that
// covers most of its pixels apart from the background, and the background only where nothing
// else is drawn.
#include <array>
#include <cstdint>
#include <vector>

#include "pc/display.h"  // for pc::Framebuffer

namespace qb::terminal {

struct GridSize {
  int cols = 0;
  int rows = 0;
  bool operator==(const GridSize&) const = default;
};

// The largest rectangle of `cols` x `rows` cells, each `cellWidth` by `cellHeight` units, that
// shows a picture with the PC monitor's 4:3 shape (every graphics mode filled the whole screen).
GridSize fitFourByThree(int cols, int rows, int cellWidth, int cellHeight);

// Colour indexes are 0..15, as the 16-colour adapters have.

// The colour index that covers most of the frame.
std::uint8_t backgroundOf(const pc::Framebuffer& frame);

// Samples the frame onto a grid of `size`, row-major, one colour index per point.
void sampleGrid(const pc::Framebuffer& frame, GridSize size, std::uint8_t background,
                std::vector<std::uint8_t>& out);

struct BlockCell {
  char32_t glyph = U' ';
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  bool operator==(const BlockCell&) const = default;
};

// One cell showing four grid points (upper left, upper right, lower left, lower right) with a
// quadrant character in two colours; a third colour is drawn in the foreground's. The frame's
// background, when present, is the cell's background. Without `brightBackground` (a terminal
// of 16 colours or fewer) a bright colour is kept in the foreground by inverting the glyph.
BlockCell quadrantCell(const std::array<std::uint8_t, 4>& points, std::uint8_t background,
                       bool brightBackground);

}  // namespace qb::terminal
