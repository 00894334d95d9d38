#include "frontend/terminal/block_scaler.h"

#include <algorithm>

namespace qb::terminal {

namespace {

// Quadrant characters by mask: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
constexpr char32_t quadrants[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                    U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

}  // namespace

GridSize fitFourByThree(int cols, int rows, int cellWidth, int cellHeight) {
  if (cols <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return {0, 0};
  long width = static_cast<long>(cols) * cellWidth, height = static_cast<long>(rows) * cellHeight;
  GridSize size;
  if (width * 3 >= height * 4) {  // wider than 4:3: the height decides
    size.rows = rows;
    size.cols = static_cast<int>((height * 4 + cellWidth * 3 / 2) / (3L * cellWidth));
  } else {
    size.cols = cols;
    size.rows = static_cast<int>((width * 3 + cellHeight * 2) / (4L * cellHeight));
  }
  size.cols = std::clamp(size.cols, 1, cols);
  size.rows = std::clamp(size.rows, 1, rows);
  return size;
}

std::uint8_t backgroundOf(const pc::Framebuffer& frame) {
  std::array<std::size_t, 16> counts{};
  for (std::uint8_t p : frame.pixels) ++counts[p & 15];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

void sampleGrid(const pc::Framebuffer& frame, GridSize size, std::uint8_t background,
                std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(size.cols) * size.rows, background);
  if (frame.widthPx <= 0 || frame.heightPx <= 0) return;
  for (int gy = 0; gy < size.rows; ++gy) {
    // Each point covers its share of the pixels, and at least one pixel when stretching.
    int y0 = gy * frame.heightPx / size.rows;
    int y1 = std::max(y0 + 1, (gy + 1) * frame.heightPx / size.rows);
    for (int gx = 0; gx < size.cols; ++gx) {
      int x0 = gx * frame.widthPx / size.cols;
      int x1 = std::max(x0 + 1, (gx + 1) * frame.widthPx / size.cols);
      std::uint8_t& point = out[static_cast<std::size_t>(gy) * size.cols + gx];
      if (x1 - x0 == 1 && y1 - y0 == 1) {  // stretching: no choice to make
        point = frame.at(x0, y0) & 15;
        continue;
      }
      std::array<int, 16> counts{};
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(y) * frame.widthPx];
        for (int x = x0; x < x1; ++x) ++counts[row[x] & 15];
      }
      counts[background & 15] = 0;
      auto best = std::max_element(counts.begin(), counts.end());
      if (*best > 0) point = static_cast<std::uint8_t>(best - counts.begin());
    }
  }
}

BlockCell quadrantCell(const std::array<std::uint8_t, 4>& points, std::uint8_t background,
                       bool brightBackground) {
  // The cell's background: the frame's when it shows, else the most frequent colour (the
  // first of equals). The foreground: the most frequent of the others.
  auto countOf = [&](std::uint8_t c) { return std::count(points.begin(), points.end(), c); };
  std::uint8_t bg = points[0];
  if (countOf(background) > 0) {
    bg = background;
  } else {
    for (std::uint8_t p : points) {
      if (countOf(p) > countOf(bg)) bg = p;
    }
  }
  std::uint8_t fg = bg;
  for (std::uint8_t p : points) {
    if (p != bg && (fg == bg || countOf(p) > countOf(fg))) fg = p;
  }
  int mask = 0;
  for (int i = 0; i < 4; ++i) {
    if (points[i] != bg) mask |= 1 << i;
  }
  if (mask == 0) return {U' ', bg, bg};
  if (!brightBackground && bg >= 8 && fg < 8) {
    std::swap(fg, bg);
    mask ^= 15;
  }
  if (!brightBackground) bg &= 7;
  return {quadrants[mask], fg, bg};
}

}  // namespace qb::terminal
