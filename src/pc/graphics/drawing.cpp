// Lines, rectangles, bars and pixels in the current colour, style and write mode.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pc/graphics/private/state.h"

namespace pc::bgi {

using detail::state;

namespace {

raster::Op lineOp() { return state().writeMode == XOR_PUT ? raster::Op::xorPut : raster::Op::copy; }

// A line in the current style. A thick line is three parallel lines, offset across its major
// axis, so that no pixel is drawn twice (which XOR would undo).
void styledLine(raster::Canvas& c, int x1, int y1, int x2, int y2, bool skipFirst) {
  const detail::State& s = state();
  const std::uint8_t color = detail::deviceColor(s.color);
  if (s.thickness != THICK_WIDTH) {
    raster::line(c, x1, y1, x2, y2, color, lineOp(), s.linePattern, skipFirst);
    return;
  }
  const bool xMajor =
      std::abs(static_cast<long long>(x2) - x1) >= std::abs(static_cast<long long>(y2) - y1);
  for (int offset = -1; offset <= 1; ++offset) {
    const int ox = xMajor ? 0 : offset;
    const int oy = xMajor ? offset : 0;
    raster::line(c, x1 + ox, y1 + oy, x2 + ox, y2 + oy, color, lineOp(), s.linePattern, skipFirst);
  }
}

void lineFromPosition(int x, int y) {
  detail::State& s = state();
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  styledLine(c, s.x, s.y, x, y, s.positionDrawn && s.writeMode == XOR_PUT);
  s.x = x;
  s.y = y;
  s.positionDrawn = true;
  detail::markChanged();
}

}  // namespace

void moveto(int x, int y) {
  detail::State& s = state();
  s.x = x;
  s.y = y;
  s.positionDrawn = false;
}

int getx() { return state().x; }
int gety() { return state().y; }

void line(int x1, int y1, int x2, int y2) {
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  styledLine(c, x1, y1, x2, y2, false);
  detail::markChanged();
}

void lineto(int x, int y) { lineFromPosition(x, y); }
void linerel(int dx, int dy) { lineFromPosition(state().x + dx, state().y + dy); }

void rectangle(int left, int top, int right, int bottom) {
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const detail::State& s = state();
  if (s.linePattern != 0xFFFF) {
    // A patterned outline follows its sides, each corner belonging to one side only.
    styledLine(c, left, top, right, top, false);
    if (bottom != top) styledLine(c, left, bottom, right, bottom, false);
    if (static_cast<long long>(bottom) - top > 1) {
      styledLine(c, left, top + 1, left, bottom - 1, false);
      if (right != left) styledLine(c, right, top + 1, right, bottom - 1, false);
    }
    detail::markChanged();
    return;
  }
  const std::uint8_t color = detail::deviceColor(s.color);
  const int half = s.thickness == THICK_WIDTH ? 1 : 0;
  // Drawn as the rows of the outline's ring, so that corners are set once, also in XOR.
  // Sides far off the screen are moved to just off it: the visible pixels stay the same and the
  // arithmetic below cannot overflow.
  auto offScreen = [](int v, int limit) { return std::clamp(v, -2, limit + 2); };
  left = offScreen(left, c.widthPx);
  right = offScreen(right, c.widthPx);
  top = offScreen(top, c.heightPx);
  bottom = offScreen(bottom, c.heightPx);
  for (int y = std::max(top - half, 0); y <= std::min(bottom + half, c.heightPx - 1); ++y) {
    const bool edgeRow = y <= top + half || y >= bottom - half;
    const bool sidesMeet = left + half >= right - half - 1;
    if (edgeRow || sidesMeet) {
      raster::span(c, left - half, right + half, y, color, lineOp());
    } else {
      raster::span(c, left - half, left + half, y, color, lineOp());
      raster::span(c, right - half, right + half, y, color, lineOp());
    }
  }
  detail::markChanged();
}

void bar(int left, int top, int right, int bottom) {
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const detail::State& s = state();
  // EMPTY_FILL fills with the background colour, which is black.
  const std::uint8_t color = s.fillPattern == EMPTY_FILL ? 0 : detail::deviceColor(s.fillColor);
  top = std::max(top, 0);
  bottom = std::min(bottom, c.heightPx - 1);
  for (int y = top; y <= bottom; ++y) raster::span(c, left, right, y, color, raster::Op::copy);
  // A bar is how a text is erased: one whose middle it covers is gone.
  std::erase_if(detail::framebuffer().texts, [&](const GraphicsText& t) {
    const int x = t.left + (t.right - t.left) / 2, y = t.top + (t.bottom - t.top) / 2;
    return x >= left && x <= right && y >= top && y <= bottom;
  });
  detail::markChanged();
}

unsigned getpixel(int x, int y) {
  raster::Canvas c;
  if (!detail::canvas(c) || x < 0 || y < 0 || x >= c.widthPx || y >= c.heightPx) return 0;
  return c.pixels[static_cast<std::size_t>(y) * c.widthPx + x];
}

void putpixel(int x, int y, int color) {
  raster::Canvas c;
  if (!detail::canvas(c)) return;
  raster::plot(c, x, y, detail::deviceColor(color), raster::Op::copy);
  detail::markChanged();
}

}  // namespace pc::bgi
