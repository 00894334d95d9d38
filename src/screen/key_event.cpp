#include "screen/key_event.h"

#include <utility>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/services.h"
#include "screen/mouse_setup.h"

namespace qb {

namespace {

// Mickeys of motion in one direction that make one arrow key.
constexpr int motionThreshold = 30;

// The arrow key the motion totals amount to, or 0.
int motionKey(int totalX, int totalY) {
  if (totalX < -motionThreshold) return pc::scan::left;
  if (totalX > motionThreshold) return pc::scan::right;
  if (totalY < -motionThreshold) return pc::scan::up;
  if (totalY > motionThreshold) return pc::scan::down;
  return 0;
}

}  // namespace

KeyEvent readKeyEvent(bool useMotion) {
  int totalX = 0, totalY = 0;
  for (;;) {
    KeyEvent key;
    const bool pointing = mousePointing();  // from the host's first report of the pointer
    MouseEventRecord& record = mouseEventRecord();
    const std::uint16_t event = std::exchange(record.mouseEvent, 0);
    if (event == pc::mouseev::leftReleased) {
      key.code = keycode::enter;
    } else if (event == pc::mouseev::rightReleased) {
      key.code = keycode::esc;
    } else if (useMotion && event == pc::mouseev::moved && !pointing) {
      int dx = 0, dy = 0;
      mouseReadMotion(dx, dy);
      totalX += dx;
      totalY += dy;
      key.code = motionKey(totalX, totalY);
      key.extended = key.code != 0;
    }
    // A mouse that points says where its click or its move was.
    const bool pointerMove = pointing && useMotion && event == pc::mouseev::moved;
    if (pointerMove || (pointing && event == pc::mouseev::leftReleased)) {
      key.pointerRow = record.row / pc::mousePixelsPerCell;
      key.pointerCol = record.col / pc::mousePixelsPerCell;
    }
    // With a mouse key in hand, only a key already typed may replace it: asking the host to
    // wait for input here would take the user's next action before this one is handled.
    const bool mouseKey = key.code != 0 || pointerMove;
    if (mouseKey ? pc::machine().keyboard.hasKey() : pc::kbhit() != 0) {
      key = {pc::getch(), false};
      key.extended = key.code == 0;
      if (key.extended) key.code = pc::getch();
      return key;
    }
    if (mouseKey) return key;
  }
}

}  // namespace qb
