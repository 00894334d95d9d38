#include "frontend/window/private/screen_layout.h"

#include <algorithm>

#include "pc/display.h"
#include "pc/mouse.h"

namespace qb::window {

Viewport fitMonitor(int windowWidthPx, int windowHeightPx) {
  if (windowWidthPx <= 0 || windowHeightPx <= 0) return {};
  const int height = std::min(windowHeightPx, windowWidthPx * 3 / 4);
  const int width = std::min(windowWidthPx, height * 4 / 3);
  return {(windowWidthPx - width) / 2, (windowHeightPx - height) / 2, width, height};
}

WindowLayout layoutWindow(int windowWidthPx, int windowHeightPx) {
  const Viewport screen = fitMonitor(windowWidthPx, windowHeightPx);
  const int panelWidth = screen.heightPx * panelWidthPx / panelHeightPx;
  if (screen.widthPx <= 0 || screen.widthPx + panelWidth > windowWidthPx) return {screen, {}};
  const int left = (windowWidthPx - screen.widthPx - panelWidth) / 2;
  return {{left, screen.y, screen.widthPx, screen.heightPx},
          {left + screen.widthPx, screen.y, panelWidth, screen.heightPx}};
}

int windowWidthAt(int scale) { return (640 + panelWidthPx) * scale; }

int defaultWindowScale(int usableWidthPx, int usableHeightPx) {
  return std::clamp(std::min(usableWidthPx / windowWidthAt(1), usableHeightPx / 480), 1, 2);
}

void pointerOnScreen(const Viewport& viewport, int windowX, int windowY, int& x, int& y) {
  constexpr int driverWidth = pc::textCols * pc::mousePixelsPerCell;
  constexpr int driverHeight = pc::textRows * pc::mousePixelsPerCell;
  auto scaled = [](int offset, int screen, int shown) {
    if (shown <= 0) return 0;
    const long v = long{offset} * screen;
    return static_cast<int>(v >= 0 ? v / shown : -((-v + shown - 1) / shown));  // rounded down
  };
  x = scaled(windowX - viewport.x, driverWidth, viewport.widthPx);
  y = scaled(windowY - viewport.y, driverHeight, viewport.heightPx);
}

}  // namespace qb::window
