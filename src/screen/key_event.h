#pragma once
// The program's one way of waiting for input: the keyboard merged with mouse motion and
// buttons. Mouse motion of more than 30 mickeys in one direction (counted from the start of the
// call) becomes an arrow key, horizontal motion first; releasing the left button gives Enter,
// the right button Esc. A keyboard key in the same pass wins. Only a record holding exactly one
// condition counts, and several events between two polls leave only the last.

namespace qb {

// Plain key codes the widgets compare with.
namespace keycode {
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int esc = 27;
}  // namespace keycode

// A key as the widgets see it: a character code, or, when `extended`, the scan code of an
// extended key (pc/keyboard.h, 72 Up, 80 Down, 75 Left, 77 Right, ...). Code 0 only for a
// pointer move (below).
struct KeyEvent {
  int code = 0;
  bool extended = false;
  // With a mouse that points (mousePointing): the screen cell under the pointer when this
  // event came from it, a left click (Enter) or a move (code 0); -1 for any other key.
  int pointerRow = -1;
  int pointerCol = -1;
  bool pointed() const { return pointerRow >= 0; }
};

// Waits for a key. With useMotion false the mouse buttons still count but motion does not.
// With a mouse that points, motion makes no arrow keys: with useMotion each move of the pointer
// is an event of its own (code 0), and a left click carries the cell it was made on.
KeyEvent readKeyEvent(bool useMotion);

}  // namespace qb
