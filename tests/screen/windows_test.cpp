#include "screen/windows.h"

#include <string>

#include "golden.h"
#include "screen/primitives.h"
#include "screen_fixture.h"

namespace qb {
namespace {

using testing::ScreenTest;

std::string wholeScreen() {
  return headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine());
}

// A patterned background, so that shadows (characters kept, grey on black) show.
void drawBackground() {
  clearScreen(0x1E);
  setColors(0x1E, 0x1E);
  for (int row = 0; row < screenRows; ++row)
    putStringAt(row, 0, std::string("Quillbrook ").append(69, static_cast<char>('a' + row % 26)));
}

int cursorRowCol() {
  int row = 0, col = 0;
  getCursor(row, col);
  return row * 100 + col;
}

TEST_F(ScreenTest, OverlappingWindowsRaiseCloseAndRestore) {
  drawBackground();
  const std::string background = wholeScreen();

  setColors(0x70, 0x6E);
  const int a = openShadowWindow(2, 4, 10, 40, 1);
  windowTopTitle(a, " Alpha ", TitlePosition::center);
  windowBottomTitle(a, "left", TitlePosition::left);
  windowPrint(a, "The first window, opened first.");
  setColors(0x4E, 0x1E);
  const int b = openWindow(5, 20, 14, 60, 3);
  windowTopTitle(b, " Beta ", TitlePosition::right);
  windowDivider(b, 2);
  windowGotoPrint(b, 3, 1, "The middle window");
  setColors(0x6F, 0x6E);
  const int c = openShadowWindow(8, 30, 18, 70, 2);
  windowPrint(c, "On top\nsecond line");
  ASSERT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(topWindow(), c);
  EXPECT_GOLDEN_SCREEN("screen_windows_stacked");

  EXPECT_EQ(raiseWindow(a), 1);
  EXPECT_EQ(topWindow(), a);
  EXPECT_GOLDEN_SCREEN("screen_windows_bottom_raised");

  EXPECT_EQ(closeWindow(b), 0);
  EXPECT_EQ(topWindow(), a);
  EXPECT_GOLDEN_SCREEN("screen_windows_middle_closed");

  windowPrint(c, " more");  // still addressable after its neighbour went
  EXPECT_EQ(topWindow(), c);
  closeShadowWindow(c);
  closeShadowWindow(a);
  EXPECT_EQ(topWindow(), -1);
  EXPECT_EQ(wholeScreen(), background) << "every cell is back as it was";
  EXPECT_EQ(cursorRowCol(), 0);
}

TEST_F(ScreenTest, RaisingTheTopOrOnlyWindowChangesNothing) {
  drawBackground();
  const int a = openShadowWindow(3, 3, 9, 30, 1);
  windowPrint(a, "only");
  std::string screen = wholeScreen();
  EXPECT_EQ(raiseWindow(a), 1);
  EXPECT_EQ(wholeScreen(), screen);

  const int b = openWindow(5, 10, 12, 40, 2);
  screen = wholeScreen();
  EXPECT_EQ(raiseWindow(b), 1);
  EXPECT_EQ(wholeScreen(), screen);
  EXPECT_EQ(raiseWindow(7), -1) << "no such window";
  EXPECT_EQ(raiseWindow(-1), -1);
  EXPECT_EQ(closeWindow(7), -1);

  closeWindow(b);
  closeShadowWindow(a);
  EXPECT_EQ(raiseWindow(a), -1) << "no window open";
  EXPECT_EQ(closeWindow(a), -1);
}

TEST_F(ScreenTest, ClosingAMiddleWindowLeavesTheOnesAboveUntouched) {
  drawBackground();
  const int low = openWindow(2, 2, 12, 30, 1);
  windowPrint(low, "low");
  const int mid = openWindow(6, 10, 16, 50, 1);
  windowPrint(mid, "mid");
  const int high = openWindow(10, 20, 20, 60, 1);
  windowPrint(high, "high");
  const std::string highCells = cells(10, 20, 20, 60);

  closeWindow(mid);
  EXPECT_EQ(cells(10, 20, 20, 60), highCells);
  EXPECT_EQ(cells(6, 31, 6, 50), std::string("Quillbrook ").append(69, 'g').substr(31, 20))
      << "the background shows where the middle window was";
  EXPECT_EQ(cells(7, 11, 7, 29), std::string(19, ' '))
      << "the lower window shows where they overlapped";
  EXPECT_EQ(cells(3, 3, 3, 5), "low");
  EXPECT_EQ(cursorRowCol(), 11 * 100 + 25) << "on the top window's own cursor";
}

TEST_F(ScreenTest, PrintingWrapsScrollsAndObeysControlCharacters) {
  setColors(0x70, 0x70);
  const int w = openWindow(0, 0, 4, 6, 1);  // inner area 5 x 3
  windowPrint(w, "abcdefghijklmnop");
  EXPECT_EQ(cells(1, 1, 3, 5), "fghij\nklmno\np    ")
      << "the last cell of the last row scrolled the region up";

  windowPrint(w, "\fxy\r\nz\rZ");
  EXPECT_EQ(cells(1, 1, 3, 5), "xy   \nZ    \n     ");

  const int wide = openWindow(10, 0, 13, 13, 1);  // inner width 12, last column 11
  windowPrint(wide, "ab\tc");
  EXPECT_EQ(cells(11, 1, 11, 12), "ab        c ");
  windowPrint(wide, "\td");  // at column 11 the tab goes back to column 0 of the same row
  EXPECT_EQ(cells(11, 1, 11, 12), "db        c ");

  windowGoto(wide, -5, -5);
  EXPECT_EQ(cursorRowCol(), 11 * 100 + 1);
  windowGoto(wide, 99, 99);
  EXPECT_EQ(cursorRowCol(), 12 * 100 + 12) << "clamped onto the last inner row and column";
  windowPrint(wide, "!");
  EXPECT_EQ(cells(11, 12, 12, 12), "!\n ") << "written in the last cell, then scrolled up";
}

TEST_F(ScreenTest, TitlesSitInTheBorderAndHideTheCursor) {
  setColors(0x70, 0x6E);
  const int w = openWindow(0, 0, 2, 10, 1);  // inner width 9
  windowTopTitle(w, "ab", TitlePosition::center);
  EXPECT_EQ(cells(0, 0, 0, 10), "┌───ab────┐") << "even text, odd width: the lower column";
  EXPECT_EQ(attrAt(0, 4), 0x6E);
  EXPECT_EQ(cursorRowCol() / 100, 30) << "parked off the screen";
  windowBottomTitle(w, "L", TitlePosition::left);
  windowBottomTitle(w, "R", TitlePosition::right);
  EXPECT_EQ(cells(2, 0, 2, 10), "└─L────R──┘");

  EXPECT_EQ(windowSetFrame(w, 3), 1);
  EXPECT_EQ(cells(0, 0, 2, 10), "╔═════════╗\n║         ║\n╚═════════╝") << "titles wiped";
}

TEST_F(ScreenTest, DividersJoinTheFrameOfEachStyle) {
  const struct {
    int style;
    const char* line;
  } cases[] = {{1, "├────┤"}, {2, "╞════╡"}, {3, "╠════╣"},
               {4, "╟────╢"}, {5, "+----+"}, {0x2A, "******"}};
  for (auto c : cases) {
    const int w = openWindow(2, 2, 6, 7, c.style);
    windowDivider(w, 1);
    EXPECT_EQ(cells(4, 2, 4, 7), c.line) << "style " << c.style;
    closeWindow(w);
  }
}

TEST_F(ScreenTest, AWindowWithoutFrameUsesTheWholeRectangle) {
  drawBackground();
  setColors(0x70, 0x6E);
  const int w = openWindow(3, 5, 5, 9, 0);
  EXPECT_EQ(windowLastRow(w), 2);
  EXPECT_EQ(windowLastCol(w), 4);
  windowPrint(w, "abcdefg");
  windowTopTitle(w, "T", TitlePosition::center);
  windowDivider(w, 1);
  EXPECT_EQ(windowSetFrame(w, 1), -1);
  EXPECT_EQ(cells(3, 5, 5, 9), "abcde\nfg   \n     ");
  EXPECT_EQ(attrs(5, 5, 5, 9), "70 70 70 70 70");
}

TEST_F(ScreenTest, TwentyFiveSlotsAndRefusedHandles) {
  for (int i = 0; i < 25; ++i) ASSERT_EQ(openWindow(i, 0, i, 10, 0), i);
  EXPECT_EQ(openWindow(0, 0, 3, 3, 1), -1);
  EXPECT_EQ(windowPrint(25, "x"), -1);
  EXPECT_EQ(windowPrint(-1, "x"), -1);
  closeWindow(3);
  EXPECT_EQ(openWindow(0, 0, 3, 3, 1), 3) << "the lowest free slot";

  // Printing to an open window whose handle is above the top window's is accepted.
  for (int i = 0; i < 25; ++i) closeWindow(i);
  openWindow(0, 0, 2, 10, 1);
  openWindow(4, 0, 6, 10, 1);
  openWindow(8, 0, 10, 10, 1);
  raiseWindow(1);
  EXPECT_EQ(windowPrint(2, "late"), 0);
  EXPECT_EQ(cells(9, 1, 9, 4), "late");
  EXPECT_EQ(topWindow(), 2);
  EXPECT_EQ(openWindow(20, 70, 25, 79, 1), -1) << "off the screen";

  const int flat = openWindow(20, 0, 21, 1, 1);  // a frame with nothing inside
  windowPrint(flat, "xyz");
  windowGoto(flat, 3, 3);
  EXPECT_EQ(windowLastRow(flat), -1);
}

TEST_F(ScreenTest, AShadowAtTheScreenEdgeIsCutOff) {
  drawBackground();
  const std::string background = wholeScreen();
  const int w = openShadowWindow(20, 60, 24, 79, 1);
  ASSERT_GE(w, 0);
  EXPECT_EQ(attrAt(24, 0), 0x1E) << "nothing wrapped onto the next row";
  closeShadowWindow(w);
  EXPECT_EQ(wholeScreen(), background);
}

}  // namespace
}  // namespace qb
