#pragma once
// The framed status lines behind the main menu (what a prediction would be made for) and the
// information screen.
#include <string>

#include "places/place_database.h"

namespace qb {

// One framed status line centred on row `row`; rows row-1..row+1 are blanked first.
void drawStatusBox(const std::string& text, int row);
// The prediction, area and location lines with the version and release texts; the version is
// the edition's state.
void drawStatusLines(const PlaceDatabase& places);
// The printer line.
void drawPrinterLine();
// The information screen; waits for a key or a mouse click.
void showInfoScreen();

}  // namespace qb
