#include "frontend/terminal/private/cell_chart.h"

#include <gtest/gtest.h>

#include <string>

namespace qb::terminal {
namespace {

using Anchor = pc::GraphicsText::Anchor;

// A VGA screen as the graphics library leaves it: shapes in both planes, texts kept apart.
struct Screen {
  pc::Framebuffer frame;
  Screen() {
    frame.widthPx = 640;
    frame.heightPx = 480;
    frame.pixels.assign(640 * 480, 0);
    frame.shapes = frame.pixels;
  }
  void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) frame.pixels[y * 640 + x] = frame.shapes[y * 640 + x] = colour;
    }
  }
  // An 8x8-per-character text whose anchor is at (x, y), as outtextxy keeps it.
  void text(int x, int y, const std::string& s, std::uint8_t colour, Anchor anchor = Anchor::left) {
    int width = 8 * static_cast<int>(s.size());
    int left = anchor == Anchor::centre ? x - width / 2 : anchor == Anchor::right ? x - width : x;
    frame.texts.push_back({s, left, y, left + width - 1, y + 7, colour, anchor});
  }
};

struct Grid {
  std::vector<ChartCell> cells;
  int cols;
  const ChartCell& at(int row, int col) const { return cells[row * cols + col]; }
  // The characters of a row, braille dots shown as '.'.
  std::string row(int r) const {
    std::string s;
    for (int c = 0; c < cols; ++c) {
      char32_t g = at(r, c).glyph;
      s += g < 0x80 ? static_cast<char>(g) : '.';
    }
    return s;
  }
  int rowOf(const std::string& text) const {
    for (int r = 0; static_cast<std::size_t>(r * cols) < cells.size(); ++r) {
      if (row(r).find(text) != std::string::npos) return r;
    }
    return -1;
  }
};

Grid draw(const Screen& s, int cols, int rows) {
  return {drawCellChart(s.frame, cols, rows), cols};
}

TEST(TerminalCellChart, TextsAreCharactersAtTheirAnchors) {
  Screen s;
  s.text(80, 200, "left", 10);
  s.text(320, 240, "mid", 14, Anchor::centre);
  s.text(640, 280, "end", 12, Anchor::right);
  s.text(-21, 320, "Rise", 14, Anchor::centre);  // wholly off the screen
  s.text(-8, 360, "cut", 15);                    // its first character off: moved in
  Grid g = draw(s, 80, 25);
  int r = g.rowOf("left");
  ASSERT_GE(r, 0);
  EXPECT_EQ(g.row(r).find("left"), 10u);
  EXPECT_EQ(g.at(r, 10).fg, 10);
  EXPECT_TRUE(g.at(r, 10).text);
  EXPECT_EQ(g.row(g.rowOf("mid")).find("mid"), 39u);  // pixels 308..331: cells 38.5 to 41.4
  EXPECT_EQ(g.row(g.rowOf("end")).find("end"), 77u);
  EXPECT_EQ(g.rowOf("Rise"), -1);
  EXPECT_EQ(g.row(g.rowOf("cut")).find("cut"), 0u);

  // Wider grids keep the anchors; the characters keep their one cell each.
  Grid wide = draw(s, 160, 50);
  EXPECT_EQ(wide.row(wide.rowOf("mid")).find("mid"), 79u);
  EXPECT_EQ(wide.row(wide.rowOf("end")).find("end"), 157u);
}

TEST(TerminalCellChart, TextsThatWouldOverlapGetRowsOfTheirOwn) {
  Screen s;
  // 19.2 pixels a row: all three would be in row 5.
  s.text(80, 100, "first", 15);
  s.text(96, 108, "second", 15);
  s.text(400, 100, "beside", 15);  // no overlap: it keeps the first one's row
  Grid g = draw(s, 80, 25);
  EXPECT_EQ(g.rowOf("first"), 5);
  EXPECT_EQ(g.rowOf("beside"), 5);
  EXPECT_EQ(g.rowOf("second"), 6);

  // At the bottom there is no room below: the lines are pulled up instead.
  Screen bottom;
  for (int i = 0; i < 4; ++i) bottom.text(320, 440 + 10 * i, "line" + std::to_string(i), 15);
  Grid b = draw(bottom, 80, 25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.rowOf("line" + std::to_string(i)), 21 + i) << i;
}

// Side by side in the picture, a rise and a set time can round into each other's cells: the
// later one moves right and both read whole, as do texts that do not touch.
TEST(TerminalCellChart, TextsOfOneRowReadWholeWithABlankBetween) {
  Screen s;
  s.text(76, 449, "21:04", 0, Anchor::centre);   // cells 7 to 11
  s.text(110, 449, " 5:35", 0, Anchor::centre);  // its blank would take cell 11
  s.text(140, 449, "Set", 14, Anchor::centre);   // pushed on in turn
  s.text(400, 449, "Rise", 14, Anchor::centre);
  s.text(436, 449, "22:04", 0, Anchor::centre);  // one blank apart already: stays
  Grid g = draw(s, 80, 25);
  const std::string row = g.row(g.rowOf("21:04"));
  EXPECT_EQ(row.find("21:04 5:35 Set"), 7u) << row;
  EXPECT_EQ(row.find("Rise 22:04"), 48u) << row;
}

// A text that the picture's edge cuts moves inside in cells and reads whole: the evening's
// moonset at the chart's left edge, the morning's moonrise at its right, with the label before
// it moved on to leave a blank. One whose characters are all beyond the picture stays off.
TEST(TerminalCellChart, TextsCutByTheEdgeReadWhole) {
  Screen s;
  s.text(13, 449, "20:44", 0, Anchor::centre);  // pixels -7 to 32: from cell -1
  s.text(48, 449, "Set", 14, Anchor::centre);
  s.text(612, 449, "Rise", 14, Anchor::centre);  // cells 75 to 78
  s.text(636, 449, "6:36", 0, Anchor::centre);   // pixels 620 to 651: to cell 81
  s.text(-40, 400, "gone", 14);
  s.text(636, 300, " 6:55", 0);  // its blank in the picture, its characters beyond it
  Grid g = draw(s, 80, 25);
  const std::string row = g.row(g.rowOf("20:44"));
  EXPECT_EQ(row.find("20:44 Set"), 0u) << row;
  EXPECT_EQ(row.rfind("Rise 6:36"), 71u) << row;
  EXPECT_EQ(g.rowOf("gone"), -1);
  EXPECT_EQ(g.rowOf("6:55"), -1);
}

TEST(TerminalCellChart, ThePictureFollowsTheRowsOfItsTexts) {
  Screen s;
  s.fill(0, 100, 639, 100, 14);  // a one-pixel yellow line just above a text, a red one below
  s.fill(0, 119, 639, 119, 12);
  s.text(200, 104, "label", 15);
  s.text(200, 112, "under", 15);  // pushed a row down: the red line follows it
  Grid g = draw(s, 80, 25);
  int label = g.rowOf("label"), under = g.rowOf("under");
  ASSERT_EQ(under, label + 1);
  auto colourRow = [&](std::uint8_t colour) {
    for (int r = 0; r < 25; ++r) {
      if (g.at(r, 2).fg == colour && g.at(r, 2).glyph != U' ') return r;
    }
    return -1;
  };
  EXPECT_LE(colourRow(14), label);
  EXPECT_GE(colourRow(12), under);
}

TEST(TerminalCellChart, LinesBarsAndTheColourUnderATextShow) {
  Screen s;
  s.fill(0, 300, 639, 300, 15);  // thin lines survive the shrinking
  s.fill(333, 0, 333, 479, 11);
  s.fill(100, 440, 300, 459, 14);  // a bar filling whole cells
  s.text(152, 444, "5:27", 0);     // black on the bar
  s.text(400, 444, "dark", 14);    // on the black screen
  Grid g = draw(s, 80, 25);
  const int line = 300 * 25 / 480;
  EXPECT_GE(g.at(line, 5).glyph, U'\u2801');
  EXPECT_LE(g.at(line, 5).glyph, U'\u28FF');
  EXPECT_EQ(g.at(line, 5).fg, 15);
  EXPECT_EQ(g.at(2, 333 / 8).fg, 11);
  int bar = g.rowOf("5:27");
  ASSERT_GE(bar, 0);
  EXPECT_EQ(g.at(bar, 152 / 8).bg, 14);
  EXPECT_EQ(g.at(bar, 152 / 8).fg, 0);
  EXPECT_EQ(g.at(bar, 400 / 8).bg, 0);
  EXPECT_EQ(g.at(bar, 120 / 8), (ChartCell{U'█', 14, 0, false}));
}

TEST(TerminalCellChart, HalfBlocksShowTwoColoursACell) {
  // 80x24 cells of 8x20 pixels, each an upper and a lower half of 10.
  Screen s;
  s.fill(0, 100, 639, 109, 14);  // row 5: yellow above red
  s.fill(0, 110, 639, 119, 12);
  s.fill(0, 145, 639, 145, 15);  // row 7: a thin white line in the upper half
  s.fill(0, 215, 639, 215, 10);  // row 10: a thin green line in the lower half
  s.fill(0, 240, 639, 259, 11);  // row 12: cyan through
  std::vector<ChartCell> cells = drawCellChart(s.frame, 80, 24, CellDots::halfBlocks);
  EXPECT_EQ(cells[5 * 80 + 3], (ChartCell{U'▀', 14, 12, false}));
  EXPECT_EQ(cells[7 * 80 + 3], (ChartCell{U'▀', 15, 0, false}));
  EXPECT_EQ(cells[10 * 80 + 3], (ChartCell{U'▄', 10, 0, false}));
  EXPECT_EQ(cells[12 * 80 + 3], (ChartCell{U'█', 11, 0, false}));
  EXPECT_EQ(cells[3 * 80 + 3], ChartCell{});
}

}  // namespace
}  // namespace qb::terminal
