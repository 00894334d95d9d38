#include "screen/key_event.h"

#include "pc/keyboard.h"
#include "pc/machine.h"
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
  KeyEvent key;
  while (key.code == 0) {
    std::uint16_t& event = mouseEventRecord().mouseEvent;
    if (useMotion && event == pc::mouseev::moved) {
      int dx = 0, dy = 0;
      mouseReadMotion(dx, dy);
      totalX += dx;
      totalY += dy;
      key.code = motionKey(totalX, totalY);
      key.extended = key.code != 0;
    }
    if (event == pc::mouseev::leftReleased) {
      key = {keycode::enter, false};
    } else if (event == pc::mouseev::rightReleased) {
      key = {keycode::esc, false};
    }
    event = 0;
    // With a mouse key in hand, only a key already typed may replace it: asking the host to
    // wait for input here would take the user's next action before this one is handled.
    const bool keyWaiting = key.code != 0 ? pc::machine().keyboard.hasKey() : pc::kbhit() != 0;
    if (keyWaiting) {
      key.code = pc::getch();
      key.extended = key.code == 0;
      if (key.extended) key.code = pc::getch();
    }
  }
  return key;
}

}  // namespace qb
