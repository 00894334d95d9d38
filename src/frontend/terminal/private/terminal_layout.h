#pragma once
// Where the PC screen and the panel of lines the program offers beside it (Display::sidePanel)
// go in a terminal. From 100 columns on there is always a panel, at least 20 columns wide (a
// compact one, whose lines wrap); a chart whose 4:3 shape leaves more beside it gives the panel
// all of that. Pure.

namespace qb::terminal {

struct CellArea {
  int col = 0;
  int row = 0;
  int cols = 0;
  int rows = 0;
  bool operator==(const CellArea&) const = default;
};

struct TerminalLayout {
  CellArea screen;  // the PC screen
  CellArea panel;   // beside it at the right; empty when there is no room
};

// The panel shows from this many terminal columns on, and is at least this wide.
inline constexpr int panelTerminalCols = 100;
inline constexpr int compactPanelCols = 20;

// The 80x25 text screen: centred while the panel (30 columns of it at most) fits at its right,
// else moved left as far as the panel needs; the panel starts at the screen's top row.
TerminalLayout layoutText(int cols, int rows);

// A chart in character cells: from the left edge over the whole height, as wide as its 4:3
// shape (rows * 8 / 3 columns, at least 80), or narrower where the panel needs the room.
TerminalLayout layoutCellChart(int cols, int rows);

// The columns a picture may take, which the panel's room leaves of the terminal's.
int pictureCols(int cols);
// A picture of `pictureCols` columns, from the left edge when there is a panel (which then
// takes the rest) and centred otherwise.
TerminalLayout layoutPicture(int cols, int rows, int pictureCols, int pictureRows);

}  // namespace qb::terminal
