#pragma once
// Pixel primitives over an indexed framebuffer, clipped to its edges: nothing is ever written
// outside it, whatever the coordinates.
#include <cstdint>

namespace pc::bgi::raster {

struct Canvas {
  std::uint8_t* pixels;  // colour index per pixel, row-major
  int widthPx;
  int heightPx;
  std::uint8_t* shapes = nullptr;  // a second plane that gets the same writes, when not null
};

enum class Op { copy, xorPut };

void plot(Canvas& canvas, int x, int y, std::uint8_t color, Op op);
// The pixels x1..x2 (either order) of row y.
void span(Canvas& canvas, int x1, int x2, int y, std::uint8_t color, Op op);
// A line from (x1, y1) to (x2, y2), both ends included, the minor coordinate rounded to the
// nearest pixel. Bit 15 of `pattern` decides the first pixel, bit 14 the second and so on,
// repeating every 16 pixels. skipFirst leaves out the start pixel, so that a polyline in XOR
// does not flip its shared vertices twice.
void line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color, Op op,
          std::uint16_t pattern = 0xFFFF, bool skipFirst = false);

}  // namespace pc::bgi::raster
