#pragma once
// Where the PC screen goes in the window, and where the window's pointer is on it.
//
// Every mode (640x400 text, 640x480, 640x350, 640x200 graphics) filled a 4:3 monitor, so the
// picture is always shown at 4:3, as large as the window allows and centred, with black bars
// on the other sides.

namespace qb::window {

struct Viewport {
  int x = 0;
  int y = 0;
  int widthPx = 0;
  int heightPx = 0;
  bool operator==(const Viewport&) const = default;
};

// The largest 4:3 rectangle centred in a window of the given size.
Viewport fitMonitor(int windowWidthPx, int windowHeightPx);

// The starting size of the window as a multiple of 640x480: 2 when that fits the usable part of
// the desktop, else 1.
int defaultWindowScale(int usableWidthPx, int usableHeightPx);

// Where a window point lies on the mouse driver's virtual screen of 640x200 (8 pixels a text
// cell), given the viewport the screen is shown in; beyond the viewport the numbers run on.
void pointerOnScreen(const Viewport& viewport, int windowX, int windowY, int& x, int& y);

}  // namespace qb::window
