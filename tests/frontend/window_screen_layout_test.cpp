#include <gtest/gtest.h>

#include "frontend/window/screen_layout.h"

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
  EXPECT_EQ(defaultWindowScale(1280, 960), 2);
  EXPECT_EQ(defaultWindowScale(1280, 900), 1);
  EXPECT_EQ(defaultWindowScale(320, 200), 1);
}

TEST(WindowLayout, MotionScalesToTheScreenWithoutLosingSlowMotion) {
  MotionScaler scaler;
  int dx = 0, dy = 0;
  // At twice the size, one window pixel is half a screen pixel: two make one.
  scaler.scale(1, -1, 1280, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  scaler.scale(1, -1, 1280, dx, dy);
  EXPECT_EQ(dx, 1);
  EXPECT_EQ(dy, -1);
  scaler.scale(10, 30, 1280, dx, dy);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, 15);
  // Smaller than the PC screen: motion grows.
  scaler.scale(3, 0, 320, dx, dy);
  EXPECT_EQ(dx, 6);
  scaler.scale(5, 5, 0, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

}  // namespace
}  // namespace qb::window
