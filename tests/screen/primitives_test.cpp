#include "screen/primitives.h"

#include <vector>

#include "screen/frames.h"
#include "screen/menus.h"
#include "screen/mouse_setup.h"
#include "screen/text_utils.h"
#include "screen/windows.h"
#include "screen_fixture.h"

namespace qb {
namespace {

using testing::ScreenTest;

TEST_F(ScreenTest, SetTextAttrQueryChangesNothing) {
  setColors(0x1E, 0x6E);
  EXPECT_EQ(setTextAttr(-1), 0x1E);
  EXPECT_EQ(textAttr(), 0x1E);
  EXPECT_EQ(frameAttr(), 0x6E);
  EXPECT_EQ(setTextAttr(0x70), 0x70);
  EXPECT_EQ(frameAttr(), 0x70);
}

TEST_F(ScreenTest, MonochromeMappingKeepsBrightAndBlink) {
  const struct {
    int attr, mono;
  } cases[] = {
      {0x1E, 0x0F}, {0x6E, 0x0F}, {0x4E, 0x0F}, {0x6F, 0x0F}, {0x70, 0x70}, {0x07, 0x07},
      {0x00, 0x00}, {0x10, 0x70}, {0x17, 0x07}, {0x71, 0x70}, {0x9E, 0x8F}, {0xF8, 0xF8},
  };
  keys("", {.textMode = pc::videomode::mono80});
  ASSERT_TRUE(monoDisplay());
  for (auto c : cases) {
    int attr = c.attr;
    mapMonoAttr(attr);
    EXPECT_EQ(attr, c.mono) << std::hex << "attr 0x" << c.attr;
  }
  setColors(0x1E, 0x4E);
  EXPECT_EQ(textAttr(), 0x0F);
  EXPECT_EQ(frameAttr(), 0x0F);

  keys("");  // colour display: attributes pass unchanged
  ASSERT_FALSE(monoDisplay());
  int attr = 0x1E;
  mapMonoAttr(attr);
  EXPECT_EQ(attr, 0x1E);
}

TEST_F(ScreenTest, TextUtilities) {
  EXPECT_EQ(centerText("May", 22), std::string(9, ' ') + "May" + std::string(10, ' '));
  EXPECT_EQ(centerText("June", 22), std::string(9, ' ') + "June" + std::string(9, ' '));
  EXPECT_EQ(centerText("September is long", 5), "September is long");
  EXPECT_EQ(trimText(" \t\r\n\v\fLake Willoughby \n"), "Lake Willoughby");
  EXPECT_EQ(trimText(" \t "), "");
  EXPECT_EQ(padText("  Pond ", 8), "Pond    ");
  EXPECT_EQ(padText("Long text", 4), "Long text");
}

TEST_F(ScreenTest, FramesInEveryStyle) {
  const struct {
    int style;
    const char* drawn;
  } cases[] = {
      {1, "┌──┐\n│  │\n└──┘"}, {2, "╒══╕\n│  │\n╘══╛"}, {3, "╔══╗\n║  ║\n╚══╝"},
      {4, "╓──╖\n║  ║\n╙──╜"}, {5, "+--+\n|  |\n+--+"}, {0x2A, "****\n*  *\n****"},
  };
  for (auto c : cases) {
    clearScreen(0x07);
    setColors(0x07, 0x6E);
    drawFrame(2, 3, 4, 6, c.style);
    EXPECT_EQ(cells(2, 3, 4, 6), c.drawn) << "style " << c.style;
    EXPECT_EQ(attrs(3, 3, 3, 6), "6e 07 07 6e");
    int row = 0, col = 0;
    getCursor(row, col);
    EXPECT_EQ(row * 100 + col, 406) << "the cursor stays on the bottom-right corner";
  }
}

TEST_F(ScreenTest, CellWritesAndCursor) {
  setCursor(3, 78);
  putCellAdvance('a', 0x1E);
  putCellAdvance('b', 0x1E);
  int row = 0, col = 0;
  getCursor(row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 80) << "the column simply grows";

  setCursor(5, 10);
  putCellRepeat('x', 0x4E, 4);
  putCell('y', 0x70);
  EXPECT_EQ(cells(5, 10, 5, 13), "yxxx");
  EXPECT_EQ(attrs(5, 10, 5, 13), "70 4e 4e 4e");

  setCursor(7, 9);
  EXPECT_EQ(saveCursorPos(), 7 * 256 + 9);
  setCursor(0, 0);
  restoreCursorPos(0);
  getCursor(row, col);
  EXPECT_EQ(row * 100 + col, 709);
  restoreCursorPos(2 * 256 + 4);
  getCursor(row, col);
  EXPECT_EQ(row * 100 + col, 204);

  setColors(0x1E, 0x1E);
  putStringAt(24, 75, "end");
  EXPECT_EQ(cells(24, 75, 24, 77), "end");
  EXPECT_EQ(attrAt(24, 75), 0x1E);
}

TEST_F(ScreenTest, CursorShapes) {
  const pc::Display& display = pc::machine().display;
  hideCursor();
  EXPECT_TRUE(display.cursorShape().hidden());
  normalCursor();
  EXPECT_EQ(display.cursorShape().start, 6);
  EXPECT_EQ(display.cursorShape().end, 7);
  keys("", {.textMode = pc::videomode::mono80});
  hideCursor();
  normalCursor();
  EXPECT_EQ(pc::machine().display.cursorShape().start, 12);
  EXPECT_EQ(pc::machine().display.cursorShape().end, 13);
}

TEST_F(ScreenTest, ScrollAndClear) {
  for (int row = 0; row < 4; ++row)
    putStringAt(row, 0, std::string(1, static_cast<char>('a' + row)));
  scrollRegion(0, 0, 3, 0, ScrollDirection::up, 1, 0x1E);
  EXPECT_EQ(cells(0, 0, 3, 0), "b\nc\nd\n ");
  EXPECT_EQ(attrAt(3, 0), 0x1E);
  scrollRegion(0, 0, 3, 0, ScrollDirection::down, 2, 0x70);
  EXPECT_EQ(cells(0, 0, 3, 0), " \n \nb\nc");
  scrollRegion(0, 0, 3, 0, ScrollDirection::up, 0, 0x07);
  EXPECT_EQ(cells(0, 0, 3, 0), " \n \n \n ");
  clearScreen(0x1E);
  EXPECT_EQ(attrAt(24, 79), 0x1E);
  int row = -1, col = -1;
  getCursor(row, col);
  EXPECT_EQ(row * 100 + col, 0);
}

TEST_F(ScreenTest, RectanglesRoundTripAndClipAtTheEdge) {
  setCursor(23, 77);
  putString("xyz", 0x4E);
  std::vector<std::uint8_t> buffer(rectBytes(23, 77, 25, 81));
  ASSERT_EQ(buffer.size(), 3u * 5u * 2u);
  saveRect(23, 77, 25, 81, buffer);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(buffer[1], 0x4E);
  EXPECT_EQ(buffer[3 * 2], 0) << "cells beyond the screen are stored as zeros";

  clearScreen(0x07);
  restoreRect(23, 77, 25, 81, buffer);
  EXPECT_EQ(cells(23, 77, 23, 79), "xyz");
  EXPECT_EQ(cells(24, 0, 24, 0), " ") << "nothing written past the edge wraps onto the screen";

  const std::string before =
      headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine());
  saveScreen();
  clearScreen(0x1E);
  saveScreen();
  clearScreen(0x70);
  restoreScreen();
  EXPECT_EQ(attrAt(0, 0), 0x1E) << "copies nest";
  restoreScreen();
  EXPECT_EQ(headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine()), before);
  restoreScreen();  // nothing left to restore: harmless
  EXPECT_EQ(headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine()), before);
}

// A program's windows, menus, colours, remembered screens and mouse record belong to the PC
// it ran on: the next machine starts with none of them.
TEST_F(ScreenTest, AFreshMachineStartsTheToolkitAfresh) {
  setColors(0x1E, 0x4F);
  saveScreen();
  openWindow(2, 2, 5, 20, 1);
  buildMenu(8, 8, "", {"One", "Two"}, 1);
  setupMouse(0x55);
  mouseEventHandler(pc::mouseev::leftReleased, 0, 0, 0);
  keys("");
  EXPECT_EQ(topWindow(), -1);
  EXPECT_EQ(menuWindow(0), -1);
  EXPECT_EQ(textAttr(), 0x07);
  EXPECT_EQ(frameAttr(), 0x07);
  EXPECT_EQ(mouseEventRecord().mouseEvent, 0);
  const std::string blank =
      headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine());
  restoreScreen();
  EXPECT_EQ(headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine()), blank)
      << "no copy to restore";
}

TEST_F(ScreenTest, BeepSoundsTheSpeaker) {
  beep();
  EXPECT_EQ(beeps(), 1);
}

}  // namespace
}  // namespace qb
