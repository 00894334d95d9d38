#include "frontend/window/screen_layout.h"

#include <algorithm>

#include "frontend/window/screen_render.h"

namespace qb::window {

Viewport fitMonitor(int windowWidthPx, int windowHeightPx) {
  if (windowWidthPx <= 0 || windowHeightPx <= 0) return {};
  const int height = std::min(windowHeightPx, windowWidthPx * 3 / 4);
  const int width = std::min(windowWidthPx, height * 4 / 3);
  return {(windowWidthPx - width) / 2, (windowHeightPx - height) / 2, width, height};
}

int defaultWindowScale(int usableWidthPx, int usableHeightPx) {
  return std::clamp(std::min(usableWidthPx / 640, usableHeightPx / 480), 1, 2);
}

void MotionScaler::scale(int dx, int dy, int viewportWidthPx, int& screenDx, int& screenDy) {
  if (viewportWidthPx <= 0) {
    screenDx = screenDy = 0;
    return;
  }
  remainderX_ += long{dx} * screenWidthPx;
  remainderY_ += long{dy} * screenWidthPx;
  screenDx = static_cast<int>(remainderX_ / viewportWidthPx);
  screenDy = static_cast<int>(remainderY_ / viewportWidthPx);
  remainderX_ %= viewportWidthPx;
  remainderY_ %= viewportWidthPx;
}

}  // namespace qb::window
