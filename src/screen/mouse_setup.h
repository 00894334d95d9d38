#pragma once
// The mouse driver services the program uses and the event record its callback fills.
//
// The driver calls mouseEventHandler on every event whose condition is in the installed mask;
// the handler only stores the four words. The program never shows the mouse cursor: it acts
// through the record's condition (read and cleared by readKeyEvent and the chart) and through
// the motion counters.
#include <cstdint>

#include "pc/mouse.h"  // for pc::MouseHandler and the mouseev condition bits

namespace qb {

struct MouseEventRecord {
  std::uint16_t mouseEvent = 0;  // condition mask of the latest event (pc/mouse.h mouseev bits)
  std::uint16_t buttons = 0;     // button state: bit 0 left, 1 right, 2 middle
  std::uint16_t col = 0;         // cursor position in the driver's pixels (8 a cell)
  std::uint16_t row = 0;
};

// The machine's record: written by the driver's callback, read and cleared by the program.
MouseEventRecord& mouseEventRecord();

// Driver reset: true when a driver is present; `buttons` gets the number of buttons.
bool mouseReset(int& buttons);
void mouseSetEventHandler(std::uint16_t mask, pc::MouseHandler handler);
// Motion in mickeys since the last call; the call clears the counters.
void mouseReadMotion(int& horizontal, int& vertical);
// Mickeys per 8 pixels.
void mouseSetMickeyRatio(int horizontal, int vertical);
// True when the host knows where the pointer is (a terminal or a window, not a key script):
// the record's position is then the pointer's, and what lies under it may be picked.
bool mousePointing();
// Limits of the mouse cursor, in the driver's pixels.
void mouseSetHorizontalRange(int minimum, int maximum);
void mouseSetVerticalRange(int minimum, int maximum);

// Resets the driver; when one is present clears the record and installs mouseEventHandler with
// `mask` (0x55 reports movement and button releases, 0 stops all events). Always sets the
// mickey ratio to 48 both ways.
void setupMouse(std::uint16_t mask);
// The driver's callback: stores the four words in the record, nothing else.
void mouseEventHandler(std::uint16_t condition, std::uint16_t buttons, std::uint16_t col,
                       std::uint16_t row);

}  // namespace qb
