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

// The panel of lines the program offers beside the PC screen (Display::sidePanel): 36 columns
// of the 8x16 font over 30 rows, scaled with the screen (half as wide as the screen is high).
inline constexpr int panelCols = 36;
inline constexpr int panelRows = 30;
inline constexpr int panelWidthPx = panelCols * 8;    // 288, beside a screen 480 high
inline constexpr int panelHeightPx = panelRows * 16;  // 480

struct WindowLayout {
  Viewport screen;
  Viewport panel;  // at the screen's right; empty when the window is too narrow for both
};

// The PC screen as fitMonitor places it, and the panel at its right with both centred, where the
// window is wide enough for the two; a narrower window hides the panel. The place kept for the
// panel does not depend on what it shows, so the screen stays put when its lines come and go.
WindowLayout layoutWindow(int windowWidthPx, int windowHeightPx);

// The window's size when it opens: the screen of 640x480 and the panel, both at the scale.
int windowWidthAt(int scale);
// The starting size of the window as a multiple of 640x480 (with the panel beside it): 2 when
// that fits the usable part of the desktop, else 1.
int defaultWindowScale(int usableWidthPx, int usableHeightPx);

// Where a window point lies on the mouse driver's virtual screen of 640x200 (8 pixels a text
// cell), given the viewport the screen is shown in; beyond the viewport the numbers run on.
void pointerOnScreen(const Viewport& viewport, int windowX, int windowY, int& x, int& y);

}  // namespace qb::window
