#include "frontend/terminal/private/block_scaler.h"

#include <algorithm>
#include <array>

namespace qb::terminal {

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

}  // namespace qb::terminal
