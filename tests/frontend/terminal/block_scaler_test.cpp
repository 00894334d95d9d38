#include "frontend/terminal/private/block_scaler.h"

#include <gtest/gtest.h>

namespace qb::terminal {
namespace {

pc::Framebuffer frame(int width, int height, std::uint8_t fill) {
  pc::Framebuffer f;
  f.widthPx = width;
  f.heightPx = height;
  f.pixels.assign(static_cast<std::size_t>(width) * height, fill);
  return f;
}

void put(pc::Framebuffer& f, int x, int y, std::uint8_t c) {
  f.pixels[static_cast<std::size_t>(y) * f.widthPx + x] = c;
}

TEST(TerminalBlockScaler, FitsTheFourByThreeScreenIntoTheTerminal) {
  struct Case {
    int cols, rows, cellWidth, cellHeight;
    GridSize expected;
  };
  const Case cases[] = {
      {100, 30, 1, 2, {80, 30}},  // wide: the height decides, centred across
      {80, 25, 1, 2, {67, 25}},     {20, 30, 1, 2, {20, 8}},  // tall: the width decides
      {20, 5, 1, 2, {13, 5}},       {200, 60, 10, 20, {160, 60}},
      {640, 600, 1, 1, {640, 480}}, {0, 25, 1, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitFourByThree(c.cols, c.rows, c.cellWidth, c.cellHeight), c.expected)
        << c.cols << "x" << c.rows << " cells of " << c.cellWidth << "x" << c.cellHeight;
  }
}

TEST(TerminalBlockScaler, ThinLinesSurviveShrinking) {
  pc::Framebuffer f = frame(640, 480, 0);
  for (int x = 0; x < 640; ++x) put(f, x, 101, 15);  // one pixel high
  for (int y = 0; y < 480; ++y) put(f, 333, y, 14);  // one pixel wide
  std::vector<std::uint8_t> grid;
  sampleGrid(f, {64, 48}, backgroundOf(f), grid);
  for (int gy = 0; gy < 48; ++gy) {
    for (int gx = 0; gx < 64; ++gx) {
      // Where the lines cross, the yellow line has one pixel more of the cell than the white.
      std::uint8_t expected = gx == 33 ? 14 : gy == 10 ? 15 : 0;
      ASSERT_EQ(grid[gy * 64 + gx], expected) << gx << "," << gy;
    }
  }
}

TEST(TerminalBlockScaler, TheMostCommonColourIsTheBackgroundWhateverItIs) {
  pc::Framebuffer f = frame(64, 48, 1);           // blue ground
  for (int x = 0; x < 64; ++x) put(f, x, 20, 0);  // a black line on it
  put(f, 5, 40, 4);                               // a red dot and more green beside it
  put(f, 6, 40, 2);
  put(f, 6, 41, 2);
  ASSERT_EQ(backgroundOf(f), 1);
  std::vector<std::uint8_t> grid;
  sampleGrid(f, {8, 6}, 1, grid);
  for (int gx = 0; gx < 8; ++gx) EXPECT_EQ(grid[2 * 8 + gx], 0) << gx;
  EXPECT_EQ(grid[5 * 8 + 0], 2);  // green covers more of that cell than red
  EXPECT_EQ(grid[0], 1);
}

TEST(TerminalBlockScaler, StretchingRepeatsPixels) {
  pc::Framebuffer f = frame(2, 2, 0);
  put(f, 1, 0, 9);
  std::vector<std::uint8_t> grid;
  sampleGrid(f, {4, 4}, 0, grid);
  EXPECT_EQ(grid, (std::vector<std::uint8_t>{0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qb::terminal
