#include "frontend/window/private/window_icon.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr std::uint32_t navy = 0xFF000080, yellow = 0xFFFFFF55, white = 0xFFFFFFFF,
                        cyan = 0xFF55FFFF, clear = 0x00000000;

struct Point {
  double x, y;
};

bool inCircle(Point p, Point centre, double radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) <= radius;
}

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The rounded square behind everything: x and y 2 to 62, corners of radius 8.
bool inBackground(Point p) {
  const double x = std::clamp(p.x, 10.0, 54.0), y = std::clamp(p.y, 10.0, 54.0);
  return p.x >= 2 && p.x <= 62 && p.y >= 2 && p.y <= 62 && inCircle(p, {x, y}, 8);
}

// The activity curve: a polyline 2.5 wide.
bool onCurve(Point p) {
  constexpr Point points[] = {{6, 46},  {14, 30}, {20, 44}, {27, 24}, {34, 46},
                              {40, 36}, {46, 46}, {52, 28}, {58, 46}};
  for (std::size_t i = 1; i < std::size(points); ++i) {
    if (distanceToSegment(p, points[i - 1], points[i]) <= 1.25) return true;
  }
  return false;
}

// The fish: a body between x 12 and 40 about the line y 54, and its tail, a triangle.
bool inFish(Point p) {
  const double u = (p.x - 26) / 14, v = (p.y - 54) / 6;
  if (u * u + v * v <= 1) return true;
  return p.x >= 40 && p.x <= 48 && std::fabs(p.y - 54) <= (p.x - 40) * 0.75;
}

std::uint32_t colourAt(Point p) {
  if (!inBackground(p)) return clear;
  if (inCircle(p, {18, 53}, 1.6)) return navy;  // the fish's eye
  if (inFish(p)) return cyan;
  if (onCurve(p)) return white;
  if (inCircle(p, {46, 17}, 10) && !inCircle(p, {51, 13}, 8)) return yellow;  // the crescent
  return navy;
}

}  // namespace

std::vector<std::uint32_t> windowIconPixels() {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(windowIconSize * windowIconSize);
  for (int y = 0; y < windowIconSize; ++y) {
    for (int x = 0; x < windowIconSize; ++x) pixels.push_back(colourAt({x + 0.5, y + 0.5}));
  }
  return pixels;
}

}  // namespace qb
