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
// extended key (pc/keyboard.h, 72 Up, 80 Down, 75 Left, 77 Right, ...). Never code 0.
struct KeyEvent {
  int code = 0;
  bool extended = false;
};

// Waits for a key. With useMotion false the mouse buttons still count but motion does not.
KeyEvent readKeyEvent(bool useMotion);

}  // namespace qb
