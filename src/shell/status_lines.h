#pragma once
// The framed status lines behind the main menu (what a prediction would be made for) and the
// information screen.
#include <string>

namespace qb {

// One framed status line centred on row `row`; rows row-1..row+1 are blanked first.
void drawStatusBox(const std::string& text, int row);
// The prediction, area and location lines with the version and release texts.
void drawStatusLines();
// The printer line.
void drawPrinterLine();
// The information screen; waits for a key or a mouse click.
void showInfoScreen();

}  // namespace qb
