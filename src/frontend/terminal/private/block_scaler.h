#pragma once
// Shrinks (or stretches) the graphics framebuffer onto a coarser grid without losing thin
// lines.
//
// The chart is mostly one background colour crossed by one-pixel lines and small text. A plain
// nearest-pixel sample would drop most of those lines, so each grid point takes the colour that
// covers most of its pixels apart from the background, and the background only where nothing
// else is drawn.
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

}  // namespace qb::terminal
