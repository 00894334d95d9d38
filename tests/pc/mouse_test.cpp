// The mouse driver fed by a host that knows where the pointer is.
#include "pc/mouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

std::vector<std::uint16_t> events;
void record(std::uint16_t condition, std::uint16_t, std::uint16_t, std::uint16_t) {
  events.push_back(condition);
}

TEST(Mouse, APointerIsWhereTheHostSaysWhateverTheRanges) {
  Mouse mouse(true);
  int buttons = 0;
  mouse.reset(buttons);
  mouse.setEventHandler(0x7F, record);
  mouse.setMickeyRatio(48, 48);
  mouse.setHorizontalRange(100, 200);  // a menu's range limits relative motion only
  events.clear();
  EXPECT_FALSE(mouse.pointing());

  mouse.pointAt(400, 150);  // the first report: a place, no motion yet
  EXPECT_TRUE(mouse.pointing());
  EXPECT_EQ(mouse.x(), 400);
  EXPECT_EQ(mouse.y(), 150);
  std::int16_t dx = 0, dy = 0;
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);

  mouse.pointAt(408, 142);  // one cell right and up: 8 pixels at 48 mickeys per 8
  mouse.pointAt(408, 142);  // the same place again is no event
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 48);
  EXPECT_EQ(dy, -48);

  mouse.pointAt(-30, 900);  // beyond the screen: kept on it, the motion counted in full
  EXPECT_EQ(mouse.x(), 0);
  EXPECT_EQ(mouse.y(), 199);
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, -438 * 6);
  EXPECT_EQ(dy, 758 * 6);
  EXPECT_EQ(events, (std::vector<std::uint16_t>{1, 1, 1}));

  mouse.reset(buttons);  // a reset leaves a pointer where it is
  EXPECT_EQ(mouse.x(), 0);
  EXPECT_EQ(mouse.y(), 199);

  mouse.setMickeyRatio(48, 48);
  mouse.addMotionMickeys(48, 0);  // relative motion makes the cursor its own again
  EXPECT_FALSE(mouse.pointing());
  EXPECT_EQ(mouse.x(), 8);
}

// A pointer found at rest is placed without an event; moving from there is a movement.
TEST(Mouse, APointerAtRestIsPlacedWithoutAnEvent) {
  Mouse mouse(true);
  int buttons = 0;
  mouse.reset(buttons);
  mouse.setEventHandler(0x7F, record);
  events.clear();

  mouse.restAt(320, 96);
  EXPECT_TRUE(mouse.pointing());
  EXPECT_EQ(mouse.x(), 320);
  EXPECT_EQ(mouse.y(), 96);
  EXPECT_TRUE(events.empty());

  mouse.pointAt(328, 96);
  std::int16_t dx = 0, dy = 0;
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 8);
  EXPECT_EQ(dy, 0);
  EXPECT_EQ(events, (std::vector<std::uint16_t>{1}));
}

}  // namespace
}  // namespace pc
