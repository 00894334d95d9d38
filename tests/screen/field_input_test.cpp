#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "screen/line_editor.h"
#include "screen/message_box.h"
#include "screen/mouse_setup.h"
#include "screen/number_entry.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "screen_fixture.h"

namespace qb {
namespace {

using testing::ScreenTest;

std::string line(const std::string& text, int row) {
  std::istringstream in(text);
  std::string out;
  for (int i = 0; i <= row; ++i) std::getline(in, out);
  return out;
}

std::string repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The date dialog's day window: the field is at screen row 12, columns 41 and 42.
class NumberEntryTest : public ScreenTest {
 protected:
  int dayWindow(std::string_view script) {
    keys(script);
    setupMouse(0x55);
    clearScreen(0x1E);
    setColors(0x70, 0x6E);
    const int w = openShadowWindow(11, 12, 13, 44, 2);
    windowGotoPrint(w, 1, 2, "Enter the beginning day: ");
    return w;
  }
};

TEST_F(NumberEntryTest, DigitsDefaultsAndEsc) {
  const struct {
    const char* script;
    std::optional<int> value;
    const char* field;
    int beeps;
  } cases[] = {
      {"<Enter>", 12, "12", 0},
      {"5<Enter>", 5, "5 ", 0},  // the first digit wipes the default
      {"579<Enter>", 57, "57", 1},
      {"5<Bksp><Enter>", 12, "  ", 0},
      {"<Bksp><Bksp>7<Enter>", 7, "7 ", 0},
      {"<Esc>", std::nullopt, "12", 0},
      {"x<Up>H<F2><Enter>", 12, "12", 0},  // no calendar: other keys do nothing
      {"<MouseMove 0 99><MouseLeft>", 12, "12", 0},
      {"4<MouseRight>", std::nullopt, "4 ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const int w = dayWindow(c.script);
    EXPECT_EQ(enterNumber(w, 1, 28, 2, 12, false), c.value);
    EXPECT_EQ(cells(12, 41, 12, 42), c.field);
    EXPECT_EQ(attrs(12, 41, 12, 42), "6f 6f");
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(keysLeft(), 0u);
    closeShadowWindow(w);
  }
}

TEST_F(NumberEntryTest, OutOfRangeIsRefusedInTheBorder) {
  const int w = dayWindow("32<Enter><Snap refused><Enter>");
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 2, 1, 31, 12, false), 12);
  const std::string refused = snapText("refused");
  EXPECT_NE(
      line(refused, 13).find("╘" + repeat("═", 5) + " Out of Range, Rekey " + repeat("═", 5) + "╛"),
      std::string::npos)
      << refused;
  EXPECT_NE(line(refused, 12).find("day:  12"), std::string::npos)
      << "asked again from the default";
  EXPECT_EQ(cells(13, 12, 13, 44), "└" + repeat("─", 31) + "┘") << "redrawn single-line";
}

TEST_F(NumberEntryTest, RangeEdgesAndEscAreTold) {
  int w = dayWindow("");
  const std::string screen = headless::screenText(pc::machine());
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 2, 9, 9, 9, false), 9) << "no input read";
  EXPECT_EQ(headless::screenText(pc::machine()), screen) << "nothing drawn";
  closeShadowWindow(w);

  w = dayWindow("<Esc>");
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 3, 1, 200, 12, false), std::nullopt);
  closeShadowWindow(w);

  w = dayWindow("127<Enter>");
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 3, 1, 200, 12, false), 127) << "a value, not Esc";
  closeShadowWindow(w);

  w = dayWindow("0<Enter>200<Enter>");
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 3, 1, 200, 12, false), 200);
}

// Stands in for the date dialog's mover: steps the day through the months of the year.
std::vector<CalendarMove> moves;
int month = 0, day = 30;  // month 0 = January
CalendarDay fakeMover(CalendarMove direction) {
  moves.push_back(direction);
  if (direction == CalendarMove::right && ++day > lengthOfMonth(1994, month + 1)) {
    day = 1;
    ++month;
  }
  if (direction == CalendarMove::left && --day == 0) day = lengthOfMonth(1994, --month + 1);
  return {day, lengthOfMonth(1994, month + 1)};
}

TEST_F(NumberEntryTest, CalendarModeMovesTheDay) {
  using enum CalendarMove;
  const struct {
    const char* script;
    int value;
    std::vector<CalendarMove> moves;
  } cases[] = {
      {"<Right><Right><Right><Enter>",
       2,
       {none, right, right, right}},           // 30 January + 3 = 2 February
      {"<Right>x<Enter>", 30, {none, right}},  // an unrelated key forgets the move
      {"<Left>7<Enter>", 7, {none, left}},
      {"<Left>7<Bksp><Enter>", 29, {none, left}},          // Backspace keeps the move in mind
      {"HMPK<Enter>", 30, {none, up, right, down, left}},  // letters with the arrows' codes
      {"<MouseMove 31 0><Enter>", 31, {none, right}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    month = 0;
    day = 30;
    moves.clear();
    const int w = dayWindow(c.script);
    setCalendarMover(fakeMover);
    EXPECT_EQ(enterNumber(w, 1, 28, 2, 30, true), c.value);
    EXPECT_EQ(moves, c.moves);
    closeShadowWindow(w);
  }
}

TEST_F(NumberEntryTest, CalendarRangeFollowsTheMonthMovedTo) {
  month = 0;
  day = 31;
  const int w = dayWindow("<Right>30<Enter><Snap refused>5<Enter>");
  setCalendarMover(fakeMover);
  EXPECT_EQ(enterNumberInRange(w, 1, 28, 2, 1, 31, 31, true), 5);
  EXPECT_NE(snapText("refused").find("Out of Range, Rekey"), std::string::npos)
      << "30 is beyond February although min and max allowed it";
  EXPECT_EQ(month, 1);
}

class LineEditorTest : public ScreenTest {
 protected:
  // A 20-cell field at screen row 6, columns 8 to 27.
  int edit(std::string_view script, std::string_view initial, std::string& out,
           pc::MachineConfig config = {}) {
    keys(script, config);
    setColors(0x70, 0x6E);
    const int w = openWindow(5, 5, 7, 40, 1);
    return editTextField(w, 0, 2, 20, out, initial);
  }
};

TEST_F(LineEditorTest, KeysOfTheField) {
  const std::string dots(20, '.');
  const std::string full = "abcdefghijklmnopqrst";
  const struct {
    std::string initial, script;
    int result;
    std::string text;
    int beeps;
  } cases[] = {
      {dots, "<Enter>", 0, dots, 0},
      {dots, "Ab<Enter>", 0, "Ab", 0},
      {dots, "<Alt-X><Enter>", 0, "", 0},
      {dots, "xyz<Alt-D><Enter>", 0, dots, 0},
      {dots, "<Right>Lake<Enter>", 0, "." + std::string("Lake") + std::string(15, '.'), 0},
      {"", "Ab<Up>", 72, "Ab", 0},
      {"Name", "<Home>", 71, "Name", 0},
      {"x", "<PgUp>", 73, "x", 0},
      {"x", "<End>", 79, "x", 0},
      {"x", "<Down>", 80, "x", 0},
      {"x", "<PgDn>", 81, "x", 0},
      {"x", "<Alt-Q>", 16, "x", 0},
      {"x", "<Alt-E>", 18, "x", 0},
      {"x", "<Alt-H>", 35, "x", 0},
      {"old", "ab<Esc>", 27, "ab", 0},
      {"abc", "<Right>Z<Enter>", 0, "aZc", 0},
      {"abc", "<Ins><Right>X<Enter>", 0, "aXbc", 0},
      {full, "<Ins><Right>X<Enter>", 0, "aXbcdefghijklmnopqrs", 0},  // the last one drops off
      {full, "<Right><Right><Ins><Ins>X<Enter>", 0, "abXdefghijklmnopqrst", 0},
      {"abc", "<Right><Del><Enter>", 0, "ac", 0},
      {"abc", "<Del><Del><Del><Del><Enter>", 0, "", 0},
      {"abc", "<End>", 79, "abc", 0},
      {"", "ab<Bksp>c<Enter>", 0, "ac", 0},
      {"abc", "<Right><Bksp><Enter>", 0, "abc", 1},  // not at the end
      {"abc", "<Bksp><Enter>", 0, "", 1},            // clears, then nothing to take back
      {"",
       "a<Tab>\x01"
       "b<Enter>",
       0, "ab", 2},
      {"", repeat("w", 21) + "<Enter>", 0, repeat("w", 20), 1},
      {"abc", "<F5>x<Enter>", 0, "xbc", 0},  // a first key that edits keeps the text
      {"abc", "<Left><Right><Right><Right><Right>d<Enter>", 0, "abcd", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initial + " | " + c.script.substr(0, 40));
    std::string out = "unset";
    EXPECT_EQ(edit(c.script, c.initial, out), c.result);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(keysLeft(), 0u);
    std::string shown = c.text + std::string(20 - c.text.size(), '.');
    EXPECT_EQ(cells(6, 8, 6, 27), shown);
    closeWindow(topWindow());
  }
}

TEST_F(LineEditorTest, FieldLooksAndInsertCursor) {
  std::string out;
  keys("Ab<Ins><Enter>");
  const int w = openWindow(5, 5, 7, 40, 1);
  EXPECT_EQ(editTextField(w, 0, 2, 20, out, "Lake"), 0);
  EXPECT_EQ(attrs(6, 8, 6, 10), "4e 4e 4e");
  EXPECT_EQ(attrAt(6, 28), 0x07) << "nothing written past the field";
  EXPECT_EQ(pc::machine().display.cursorShape().start, 6) << "the normal cursor is back";
  closeWindow(w);

  keys("<Ins>");
  const int v = openWindow(5, 5, 7, 40, 1);
  EXPECT_THROW(editTextField(v, 0, 2, 20, out, ""), pc::ProgramExit);
  EXPECT_EQ(pc::machine().display.cursorShape().start, 3);
  EXPECT_EQ(pc::machine().display.cursorShape().end, 7);
  closeWindow(v);

  keys("<Ins>", {.textMode = pc::videomode::mono80});
  const int m = openWindow(5, 5, 7, 40, 1);
  EXPECT_THROW(editTextField(m, 0, 2, 20, out, ""), pc::ProgramExit);
  EXPECT_EQ(pc::machine().display.cursorShape().start, 5);
  EXPECT_EQ(pc::machine().display.cursorShape().end, 13);
}

TEST_F(ScreenTest, MessageBoxAsksAndGoesAway) {
  const std::string question = "Will input be in miles from Here [Y/n]?";  // 39 characters
  const struct {
    const char* script;
    int key;
  } cases[] = {
      {"<Snap box>y", 'y'}, {"<MouseMove 0 99>n", 'n'}, {"<MouseRight>", 27}, {"<MouseLeft>", 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    keys(c.script);
    setupMouse(0x55);
    clearScreen(0x1E);
    const std::string before =
        headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine());
    setColors(0x70, 0x6E);
    EXPECT_EQ(messageBox(question).code, c.key);
    EXPECT_EQ(headless::screenText(pc::machine()) + headless::screenAttrs(pc::machine()), before);
  }
  const std::string box = snapText("box");
  EXPECT_EQ(line(box, 11), repeat(" ", 18) + "┌" + repeat("─", 40) + "┐" + repeat(" ", 20));
  EXPECT_EQ(line(box, 12), repeat(" ", 18) + "│" + question + " │" + repeat(" ", 20));
}

}  // namespace
}  // namespace qb
