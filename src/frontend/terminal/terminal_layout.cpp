#include "frontend/terminal/private/terminal_layout.h"

#include <algorithm>

#include "pc/display.h"  // for textCols, textRows

namespace qb::terminal {

namespace {

constexpr int fullPanelCols = 30;

// The panel's width beside a screen of `screenCols`: all the room it leaves, and no less than
// the compact width; none in a terminal too narrow for both.
int panelCols(int cols, int screenCols) {
  return cols >= panelTerminalCols ? std::max(cols - screenCols, compactPanelCols) : 0;
}

}  // namespace

TerminalLayout layoutText(int cols, int rows) {
  const int panel = std::min(panelCols(cols, pc::textCols), fullPanelCols);
  const int left = std::max(0, std::min((cols - pc::textCols) / 2, cols - pc::textCols - panel));
  const int top = std::max(0, (rows - pc::textRows) / 2);
  TerminalLayout layout{{left, top, pc::textCols, pc::textRows}, {}};
  if (panel > 0) layout.panel = {left + pc::textCols, top, cols - left - pc::textCols, rows - top};
  return layout;
}

TerminalLayout layoutCellChart(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  // A cell is about twice as high as wide: 4:3 is rows * 8 / 3 columns.
  const int panel = panelCols(cols, std::max(rows * 8 / 3, pc::textCols));
  TerminalLayout layout{{0, 0, cols - panel, rows}, {}};
  if (panel > 0) layout.panel = {cols - panel, 0, panel, rows};
  return layout;
}

int pictureCols(int cols) { return cols >= panelTerminalCols ? cols - compactPanelCols : cols; }

TerminalLayout layoutPicture(int cols, int rows, int pictureCols, int pictureRows) {
  const int top = (rows - pictureRows) / 2;
  if (cols < panelTerminalCols)
    return {{(cols - pictureCols) / 2, top, pictureCols, pictureRows}, {}};
  return {{0, top, pictureCols, pictureRows}, {pictureCols, 0, cols - pictureCols, rows}};
}

}  // namespace qb::terminal
