/*
 * Passes mouse requests on to the machine's driver and keeps the latest event in a record held by
 * the machine. setupMouse joins the two by installing mouseEventHandler, which overwrites the
 * whole record at each event, so an event not read in time is replaced by the next.
 */
#include "screen/mouse_setup.h"

#include "pc/machine.h"

namespace qb {

namespace {
pc::Mouse& driver() { return pc::machine().mouse; }
}  // namespace

MouseEventRecord& mouseEventRecord() { return pc::machine().programState<MouseEventRecord>(); }

bool mouseReset(int& buttons) { return driver().reset(buttons) != 0; }

void mouseSetEventHandler(std::uint16_t mask, pc::MouseHandler handler) {
  driver().setEventHandler(mask, handler);
}

void mouseReadMotion(int& horizontal, int& vertical) {
  std::int16_t h = 0, v = 0;
  driver().readMotion(h, v);
  horizontal = h;
  vertical = v;
}

bool mousePointing() { return driver().pointing(); }

void mouseSetMickeyRatio(int horizontal, int vertical) {
  driver().setMickeyRatio(horizontal, vertical);
}

void mouseSetHorizontalRange(int minimum, int maximum) {
  driver().setHorizontalRange(minimum, maximum);
}

void mouseSetVerticalRange(int minimum, int maximum) {
  driver().setVerticalRange(minimum, maximum);
}

void setupMouse(std::uint16_t mask) {
  int buttons = 0;
  if (mouseReset(buttons)) {
    // Cleared before the handler goes in, so that an old condition is not taken for a new event
    // and a new one is not wiped.
    mouseEventRecord().mouseEvent = 0;
    mouseSetEventHandler(mask, mouseEventHandler);
  }
  mouseSetMickeyRatio(48, 48);
}

void mouseEventHandler(std::uint16_t condition, std::uint16_t buttons, std::uint16_t col,
                       std::uint16_t row) {
  mouseEventRecord() = {condition, buttons, col, row};
}

}  // namespace qb
