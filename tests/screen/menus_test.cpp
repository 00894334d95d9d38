#include "screen/menus.h"

#include <string>
#include <vector>

#include "golden.h"
#include "screen/key_event.h"
#include "screen/mouse_setup.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "screen_fixture.h"

namespace qb {
namespace {

using testing::ScreenTest;

const std::vector<std::string> mainItems = {
    "Pick a location for predictions",     "Set the date for the predictions",
    "Graphically display the predictions", "Search DataBase for a Specific name",
    "Add or Remove a Special selection",   "Assign a printer and output port",
    "Read information about this program", "\x04 Quit/Exit/End/Abort/Stop/Escape \x04",
};
const char* const mainTitle = "\xB9 Quillbrook's Fishin' Predictions \xCC";
constexpr int mainRow = 7, mainCol = 18;

std::string sameAttr(int attr, int count) {
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02x", attr);
  std::string out = hex;
  for (int i = 1; i < count; ++i) out.append(" ").append(hex);
  return out;
}

std::string wholeScreen() {
  return headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine());
}

class MenuTest : public ScreenTest {
 protected:
  // A fresh machine with the mouse set up as at start-up and a blue screen.
  void start(std::string_view script) {
    keys(script);
    setupMouse(0x55);
    clearScreen(0x1E);
    setMenuColors(0x70, 0x6E, 0x4E);
  }
  int mainMenu(std::string_view script) {
    start(script);
    return buildMenu(mainRow, mainCol, mainTitle, mainItems, 3);
  }
  // The items of a framed menu at (row, col) that carry the highlight colour.
  static std::vector<int> highlighted(int row, int col, int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i)
      if (attrAt(row + 1 + i, col + 1) == 0x4E) items.push_back(i);
    return items;
  }
};

TEST_F(MenuTest, MainMenuLayoutHighlightAndCursor) {
  start("<Down><Enter>");
  const std::string blue = wholeScreen();
  const int menu = buildMenu(mainRow, mainCol, mainTitle, mainItems, 3);
  ASSERT_EQ(menu, 0);
  EXPECT_EQ(menuWindow(menu), 0);
  EXPECT_EQ(runMenu(menu, 2), 3);
  EXPECT_GOLDEN_SCREEN("screen_menu_main");

  EXPECT_EQ(attrs(11, 19, 11, 58), sameAttr(0x4E, 40)) << "the bar is as wide as the menu";
  EXPECT_EQ(textAttr(), 0x70) << "the menu colours stay current";
  int row = 0, col = 0;
  getCursor(row, col);
  EXPECT_EQ(row * 100 + col, 11 * 100 + 59) << "just after the highlighted item's text";
  EXPECT_FALSE(pc::machine().display.cursorShape().hidden());

  closeMenu(menu);
  EXPECT_EQ(wholeScreen(), blue) << "window and shadow gone";
  EXPECT_EQ(menuWindow(menu), -1);
}

TEST_F(MenuTest, KeysAndMouseInNormalMode) {
  std::string flood;
  for (int i = 0; i < 300; ++i)
    flood += "<F3><Alt-Q><Home><Ins><Del><PgDn>~!<Ctrl-Left><MouseMiddle>";
  const struct {
    int start;
    std::string script;
    int result;
  } cases[] = {
      {0, "c", 2},
      {0, "C", 2},
      {5, "h", 7},
      {2, "<Enter>", 2},
      {0, "<Up><Enter>", 7},  // wraps from the first item to the last
      {7, "<Down><Enter>", 0},
      {0, "<Down><Down><Up><Enter>", 1},
      {0, "<Esc>", menuEscape},
      {3, "<Left><Right><Enter>", 3},  // ignored outside side-exit mode
      {0, "z9\x01<F1><Alt-X><End>\x7f<Tab>b", 1},
      {0, flood + "<Enter>", 0},
      {0, "<MouseMove 0 31><MouseLeft>", 1},
      {0, "<MouseMove 0 20><MouseMove 0 20><MouseLeft>", 1},
      {0, "<MouseMove 0 30><MouseLeft>", 0},  // 30 counts are not enough
      {4, "<MouseMove 0 -31><MouseMove 0 -31><MouseLeft>", 2},
      {0, "<MouseMove 0 31><MouseMove 0 31><MouseRight>", menuEscape},
      {0, "<MouseMove 90 0><MouseMove 0 31><MouseLeft>", 1},  // sideways motion is no key here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 60));
    const int menu = mainMenu(c.script);
    EXPECT_EQ(runMenu(menu, c.start), c.result);
    EXPECT_EQ(keysLeft(), 0u);
    const std::vector<int> expected =
        c.result >= 0 ? std::vector<int>{c.result} : std::vector<int>{};
    EXPECT_EQ(highlighted(mainRow, mainCol, 8), expected);
    closeMenu(menu);
  }
}

// A mouse that points (a terminal, a window): items at rows 8 to 15, columns 19 to 58.
TEST_F(MenuTest, APointingMouseHighlightsAndPicksTheItemUnderIt) {
  const struct {
    int start;
    std::string script;
    int result;
  } cases[] = {
      {0, "<MouseAt 30 12><MouseLeft>", 4},
      {0, "<MouseAt 58 9><MouseLeft>", 1},  // the bar's last column
      {2, "<MouseAt 5 12><MouseLeft><MouseAt 30 16><MouseLeft><MouseAt 19 8><MouseLeft>", 0},
      {0, "<MouseAt 30 13><Enter>", 5},  // moving highlights: Enter takes what is under it
      {0, "<MouseAt 30 8><MouseAt 30 15><Enter>", 7},  // no arrow keys from pointer motion
      {0, "<MouseAt 30 13><Down><Enter>", 6},
      {0, "<MouseAt 30 13><MouseAt 70 20><Enter>", 5},  // leaving the menu keeps the highlight
      {3, "<MouseAt 30 12><MouseRight>", menuEscape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const int menu = mainMenu(c.script);
    EXPECT_EQ(runMenu(menu, c.start), c.result);
    EXPECT_EQ(keysLeft(), 0u);
    closeMenu(menu);
  }

  // An item that cannot be picked takes neither the highlight nor a click.
  start("<MouseAt 5 6><MouseLeft><MouseAt 5 5><Enter>");
  const int menu = buildMenu(2, 2, "", std::vector<std::string>{"One", "Two", "Three", "#Four"}, 1);
  EXPECT_EQ(runMenu(menu, 0), 2);
  closeMenu(menu);
}

TEST_F(MenuTest, UnselectableItemsAndDividersAreSkipped) {
  const std::vector<std::string> items = {"One", "Two", "Three", "#Four", "Five"};
  const struct {
    int start;
    const char* script;
    int result;
  } cases[] = {
      {2, "<Down><Enter>", 4},
      {4, "<Up><Enter>", 2},
      {0, "d<Enter>", 0},
      {3, "<Enter>", 4},  // a start on it moves on downwards
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    start(c.script);
    const int menu = buildMenu(2, 2, "", items, 1);
    EXPECT_EQ(cells(6, 3, 6, 22), " D. Four            ") << "shown without the '#'";
    EXPECT_EQ(runMenu(menu, c.start), c.result);
    closeMenu(menu);
  }

  const std::vector<std::string> divided = {"North", "-", "South"};
  const struct {
    const char* script;
    int result;
  } dividerCases[] = {{"<Down><Enter>", 2}, {"<Up><Up><Enter>", 0}, {"b<Enter>", 0}, {"c", 2}};
  for (const auto& c : dividerCases) {
    SCOPED_TRACE(c.script);
    start(c.script);
    const int menu = buildMenu(2, 2, " Way ", divided, 1);
    EXPECT_EQ(cells(2, 2, 4, 23),
              "┌─────── Way ────────┐\n│ A. North           │\n├────────────────────┤");
    EXPECT_EQ(runMenu(menu, 0), c.result);
    closeMenu(menu);
  }
}

TEST_F(MenuTest, SideExitLeavesTheHighlightInPlace) {
  const struct {
    const char* script;
    int result, highlight;
  } cases[] = {{"<Left>", menuExitLeft, 2},
               {"<Right>", menuExitRight, 2},
               {"<Down><Right>", menuExitRight, 3},
               {"<Esc>", menuEscape, -1},
               {"<Enter>", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const int menu = mainMenu(c.script);
    EXPECT_EQ(runMenu(menu, menuSideExit(2)), c.result);
    if (c.highlight >= 0) {
      EXPECT_EQ(highlighted(mainRow, mainCol, 8), std::vector<int>{c.highlight});
      int row = 0, col = 0;
      getCursor(row, col);
      EXPECT_EQ(row, mainRow + 1 + c.highlight) << "callers read the row back";
    }
    if (c.result <= menuExitRight) {
      EXPECT_TRUE(pc::machine().display.cursorShape().hidden());
    }
    closeMenu(menu);
  }
}

TEST_F(MenuTest, AutomaticModeReadsNoInput) {
  int menu = mainMenu("");  // any read would end the run
  EXPECT_EQ(runMenu(menu, menuAutoPick(4)), 4);
  EXPECT_EQ(highlighted(mainRow, mainCol, 8), std::vector<int>{4});
  closeMenu(menu);

  start("");
  const std::vector<std::string> items = {"One", "Two", "#Three", "Four"};
  menu = buildMenu(2, 2, "", items, 1);
  EXPECT_EQ(runMenu(menu, menuAutoPick(2)), 3) << "the next letter is tried";
  EXPECT_EQ(runMenu(menu, menuAutoPick(30)), 0) << "beyond Z it starts again at A";
}

TEST_F(MenuTest, LimitsAndMenusWithoutChoice) {
  start("");
  EXPECT_EQ(buildMenu(1, 1, "", std::vector<std::string>{}, 1), -1);
  const std::vector<std::string> closed = {"#Gone", "-", "#Also gone"};
  const int none = buildMenu(1, 1, "", closed, 1);
  ASSERT_GE(none, 0);
  EXPECT_EQ(runMenu(none, 0), menuEscape) << "nothing to pick: no wait, no hang";
  EXPECT_EQ(runMenu(none, menuAutoPick(0)), menuEscape);
  closeMenu(none);

  for (int i = 0; i < maxMenus; ++i) EXPECT_EQ(buildMenu(i, i, "", {"x"}, 0), i);
  EXPECT_EQ(buildMenu(0, 0, "", {"x"}, 0), -1);
  closeMenu(4);
  EXPECT_EQ(buildMenu(0, 0, "", {"y"}, 0), 4);
  EXPECT_EQ(runMenu(42, 0), menuEscape);
  closeMenu(42);  // harmless

  std::vector<std::string> many(30, "item");
  for (int i = 0; i < maxMenus; ++i) closeMenu(i);
  const int tall = buildMenu(0, 0, "", many, 0);  // 24 rows fit without a frame
  ASSERT_GE(tall, 0);
  EXPECT_EQ(windowLastRow(menuWindow(tall)), 23);
}

TEST_F(MenuTest, UnframedItemsAndMouseRange) {
  start("");
  const std::vector<std::string> items = {"-dash", "  padded  "};
  const int menu = buildMenu(3, 5, "ignored", items, 0);
  EXPECT_EQ(cells(3, 5, 4, 24), " A. -dash           \n B. padded          ")
      << "without a frame '-' is an item; texts trimmed and padded to 20";

  setMenuMouseRange(3, 5, items);
  pc::machine().mouse.addMotionMickeys(30000, 30000);
  EXPECT_EQ(pc::machine().mouse.x(), (5 + 10 + 2) * 8);
  EXPECT_EQ(pc::machine().mouse.y(), (3 + 2) * 8);
  pc::machine().mouse.addMotionMickeys(-30000, -30000);
  EXPECT_EQ(pc::machine().mouse.x(), (5 + 1) * 8);
  EXPECT_EQ(pc::machine().mouse.y(), (3 + 1) * 8);
  closeMenu(menu);
}

TEST_F(ScreenTest, ReadKeyEventMergesKeyboardAndMouse) {
  const struct {
    const char* script;
    bool useMotion;
    int key;
    bool extended;
  } cases[] = {
      {"a", true, 'a', false},
      {"<Up>", true, 72, true},
      {"<Alt-X>", true, 45, true},
      {"<MouseMove 31 0>", true, 77, true},
      {"<MouseMove -31 0>", true, 75, true},
      {"<MouseMove 0 -31>", true, 72, true},
      {"<MouseMove 0 31>", true, 80, true},
      {"<MouseMove 40 -40>", true, 77, true},  // horizontal motion is tested first
      {"<MouseMove 20 0><MouseMove 11 0>", true, 77, true},
      {"<MouseMove 31 0><MouseMove -31 0>", true, 77, true},
      {"<MouseLeft>", true, 13, false},
      {"<MouseRight>", false, 27, false},
      {"<MouseMiddle>x", true, 'x', false},
      {"<MouseMove 0 90>x", false, 'x', false},
      {"<MouseMove 31 0>", false, 0, false},  // motion off: the run ends waiting
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    keys(c.script);
    setupMouse(0x55);
    if (c.key == 0) {
      EXPECT_THROW(readKeyEvent(c.useMotion), pc::ProgramExit);
      continue;
    }
    const KeyEvent key = readKeyEvent(c.useMotion);
    EXPECT_EQ(key.code, c.key);
    EXPECT_EQ(key.extended, c.extended);
  }
}

TEST_F(ScreenTest, MouseSetupInstallsTheHandlerAndRatio) {
  setupMouse(0x55);
  pc::machine().mouse.press(pc::MouseButton::left);
  EXPECT_EQ(mouseEventRecord().mouseEvent, 0) << "presses are not in the mask";
  pc::machine().mouse.release(pc::MouseButton::left);
  EXPECT_EQ(mouseEventRecord().mouseEvent, pc::mouseev::leftReleased);
  pc::machine().mouse.addMotionMickeys(48, 0);
  EXPECT_EQ(mouseEventRecord().mouseEvent, pc::mouseev::moved);
  EXPECT_EQ(mouseEventRecord().col, 320 + 8) << "48 mickeys are 8 pixels";

  setupMouse(0);
  pc::machine().mouse.release(pc::MouseButton::right);
  EXPECT_EQ(mouseEventRecord().mouseEvent, 0) << "cleared, and no events any more";
}

}  // namespace
}  // namespace qb
