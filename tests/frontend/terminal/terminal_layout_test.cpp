#include "frontend/terminal/private/terminal_layout.h"

#include <gtest/gtest.h>

namespace qb::terminal {
namespace {

struct Case {
  int cols, rows;
  CellArea screen, panel;
};

void check(TerminalLayout (*layout)(int, int), const Case& c) {
  const TerminalLayout got = layout(c.cols, c.rows);
  EXPECT_EQ(got.screen, c.screen) << c.cols << "x" << c.rows;
  EXPECT_EQ(got.panel, c.panel) << c.cols << "x" << c.rows;
}

// The text screen stays centred while the panel fits beside it, and keeps its whole 80x25.
TEST(TerminalLayout, TheTextScreenMakesRoomForThePanelFromAHundredColumns) {
  const Case cases[] = {
      {80, 25, {0, 0, 80, 25}, {}},
      {99, 30, {9, 2, 80, 25}, {}},
      {100, 30, {0, 2, 80, 25}, {80, 2, 20, 28}},  // compact
      {120, 40, {10, 7, 80, 25}, {90, 7, 30, 33}},
      {200, 60, {60, 17, 80, 25}, {140, 17, 60, 43}},
  };
  for (const Case& c : cases) check(layoutText, c);
}

// A chart in cells keeps its 4:3 room where the panel fits beside it, else gives the panel its
// compact width; never fewer than 80 columns of chart.
TEST(TerminalLayout, TheCellChartLeavesThePanelItsRoom) {
  const Case cases[] = {
      {80, 25, {0, 0, 80, 25}, {}},
      {99, 40, {0, 0, 99, 40}, {}},
      {100, 30, {0, 0, 80, 30}, {80, 0, 20, 30}},
      {120, 40, {0, 0, 100, 40}, {100, 0, 20, 40}},
      {140, 25, {0, 0, 80, 25}, {80, 0, 60, 25}},
      {200, 60, {0, 0, 160, 60}, {160, 0, 40, 60}},
  };
  for (const Case& c : cases) check(layoutCellChart, c);
}

TEST(TerminalLayout, APictureIsCentredOrLeavesThePanelTheRest) {
  EXPECT_EQ(pictureCols(99), 99);
  EXPECT_EQ(pictureCols(120), 100);
  const TerminalLayout narrow = layoutPicture(90, 30, 60, 30);
  EXPECT_EQ(narrow.screen, (CellArea{15, 0, 60, 30}));
  EXPECT_EQ(narrow.panel, CellArea{});
  const TerminalLayout wide = layoutPicture(120, 40, 100, 36);
  EXPECT_EQ(wide.screen, (CellArea{0, 2, 100, 36}));
  EXPECT_EQ(wide.panel, (CellArea{100, 0, 20, 40}));
}

}  // namespace
}  // namespace qb::terminal
