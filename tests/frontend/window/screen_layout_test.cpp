#include "frontend/window/private/screen_layout.h"

#include <gtest/gtest.h>

namespace qb::window {

void PrintTo(const Viewport& v, std::ostream* out) {
  *out << v.widthPx << "x" << v.heightPx << "+" << v.x << "+" << v.y;
}

namespace {

TEST(WindowLayout, FitsA43MonitorCentredInTheWindow) {
  struct Case {
    int width, height;
    Viewport expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},      // exact
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 1000, {0, 200, 800, 600}},     // tall: bars above and below
      {641, 480, {0, 0, 640, 480}},        // odd pixel: centred by rounding down
      {0, 480, {}},                        // minimised
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitMonitor(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(WindowLayout, DefaultScaleIsTwiceWhenTheDesktopHasRoom) {
  EXPECT_EQ(defaultWindowScale(1920, 1080), 2);
  EXPECT_EQ(defaultWindowScale(3840, 2160), 2);
  EXPECT_EQ(defaultWindowScale(1856, 960), 2);  // 640x480 and the panel's 288, twice
  EXPECT_EQ(defaultWindowScale(1280, 960), 1);  // no room for the panel at twice
  EXPECT_EQ(defaultWindowScale(1280, 900), 1);
  EXPECT_EQ(defaultWindowScale(320, 200), 1);
}

// Beside the screen, the panel half as wide as the screen is high, both centred; a window too
// narrow for the two shows the screen alone, at the same size.
TEST(WindowLayout, ThePanelGoesBesideTheScreenWhereThereIsRoom) {
  struct Case {
    int width, height;
    Viewport screen, panel;
  };
  const Case cases[] = {
      {928, 480, {0, 0, 640, 480}, {640, 0, 288, 480}},      // the window as it opens
      {1856, 960, {0, 0, 1280, 960}, {1280, 0, 576, 960}},   // twice
      {2000, 960, {72, 0, 1280, 960}, {1352, 0, 576, 960}},  // wider: centred together
      {927, 480, {143, 0, 640, 480}, {}},                    // one pixel short: no panel
      {1000, 1000, {0, 125, 1000, 750}, {}},                 // tall: the screen takes the width
      {0, 480, {}, {}},
  };
  for (const Case& c : cases) {
    const WindowLayout layout = layoutWindow(c.width, c.height);
    EXPECT_EQ(layout.screen, c.screen) << c.width << "x" << c.height;
    EXPECT_EQ(layout.panel, c.panel) << c.width << "x" << c.height;
  }
  EXPECT_EQ(windowWidthAt(1), 928);
}

TEST(WindowLayout, ThePointerLandsOnTheCellUnderIt) {
  const Viewport twice = fitMonitor(1280, 960), barred = fitMonitor(1000, 480);  // 180 px bars
  struct Case {
    Viewport viewport;
    int windowX, windowY, x, y;
  } cases[] = {
      {twice, 0, 0, 0, 0},
      {twice, 1279, 959, 639, 199},
      {twice, 16 * 21 + 15, 379, 175, 78},  // 16 by 38.4 window pixels a cell: column 21, row 9
      {barred, 180, 240, 0, 100},
      {barred, 179, 0, -1, 0},  // on the bar left of the screen
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    pointerOnScreen(c.viewport, c.windowX, c.windowY, x, y);
    EXPECT_EQ(x, c.x) << c.windowX << "," << c.windowY;
    EXPECT_EQ(y, c.y) << c.windowX << "," << c.windowY;
  }
}

}  // namespace
}  // namespace qb::window
