#include "pc/graphics/private/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc::bgi::raster {

namespace {

inline void put(std::uint8_t& pixel, std::uint8_t color, Op op) {
  pixel = op == Op::xorPut ? static_cast<std::uint8_t>(pixel ^ color) : color;
}

inline void put(Canvas& canvas, std::size_t at, std::uint8_t color, Op op) {
  put(canvas.pixels[at], color, op);
  if (canvas.shapes) put(canvas.shapes[at], color, op);
}

}  // namespace

void plot(Canvas& canvas, int x, int y, std::uint8_t color, Op op) {
  if (x < 0 || y < 0 || x >= canvas.widthPx || y >= canvas.heightPx) return;
  put(canvas, static_cast<std::size_t>(y) * canvas.widthPx + x, color, op);
}

void span(Canvas& canvas, int x1, int x2, int y, std::uint8_t color, Op op) {
  if (y < 0 || y >= canvas.heightPx) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, canvas.widthPx - 1);
  if (x1 > x2) return;
  for (std::uint8_t* plane : {canvas.pixels, canvas.shapes}) {
    if (!plane) continue;
    std::uint8_t* row = plane + static_cast<std::size_t>(y) * canvas.widthPx;
    if (op == Op::copy) {
      std::memset(row + x1, color, static_cast<std::size_t>(x2 - x1 + 1));
    } else {
      for (int x = x1; x <= x2; ++x) row[x] ^= color;
    }
  }
}

void line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t color, Op op,
          std::uint16_t pattern, bool skipFirst) {
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long a = std::llabs(xMajor ? dx : dy);  // steps along the major axis
  const long long b = std::llabs(xMajor ? dy : dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long major0 = xMajor ? x1 : y1;
  const long long minor0 = xMajor ? y1 : x1;
  const long long majorLimit = xMajor ? canvas.widthPx : canvas.heightPx;
  const long long minorLimit = xMajor ? canvas.heightPx : canvas.widthPx;

  // Only the steps whose major coordinate lies on the canvas are walked, so a line of any length
  // costs at most one screen width.
  long long tLo = skipFirst ? 1 : 0;
  long long tHi = a;
  if (majorStep > 0) {
    tLo = std::max(tLo, -major0);
    tHi = std::min(tHi, majorLimit - 1 - major0);
  } else {
    tLo = std::max(tLo, major0 - (majorLimit - 1));
    tHi = std::min(tHi, major0);
  }
  if (tLo > tHi) return;

  // Minor offset at step t: round(t * b / a), halves up, that is floor((2tb + a) / 2a).
  const long long twoA = std::max(2 * a, 1LL);
  const __int128 start = static_cast<__int128>(2) * tLo * b + a;
  long long q = static_cast<long long>(start / twoA);
  long long r = static_cast<long long>(start % twoA);
  for (long long t = tLo; t <= tHi; ++t) {
    if ((pattern >> (15 - t % 16)) & 1) {
      const long long minor = minor0 + minorStep * q;
      if (minor >= 0 && minor < minorLimit) {
        const long long major = major0 + majorStep * t;
        const long long x = xMajor ? major : minor;
        const long long y = xMajor ? minor : major;
        put(canvas, static_cast<std::size_t>(y * canvas.widthPx + x), color, op);
      }
    }
    r += 2 * b;
    if (r >= twoA) {
      r -= twoA;
      ++q;
    }
  }
}

}  // namespace pc::bgi::raster
