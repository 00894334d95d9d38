#pragma once
// Where the PC screen goes in the window, and how window mouse motion becomes PC pixels.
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

// Scales window-pixel motion to the 640-pixel-wide screen the mouse driver sees, carrying the
// remainders so that slow motion on a large window is not lost.
class MotionScaler {
 public:
  // dx, dy in window pixels over a viewport viewportWidthPx wide; returns screen pixels.
  void scale(int dx, int dy, int viewportWidthPx, int& screenDx, int& screenDy);

 private:
  long remainderX_ = 0;
  long remainderY_ = 0;
};

}  // namespace qb::window
