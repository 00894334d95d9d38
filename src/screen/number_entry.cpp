#include "screen/number_entry.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "screen/key_event.h"
#include "screen/primitives.h"
#include "screen/windows.h"

namespace qb {

namespace {

// The installed mover and picker, kept by the machine.
struct CalendarHook {
  CalendarMover mover = nullptr;
  CalendarPicker picker = nullptr;
  CalendarKeyHandler keyHandler = nullptr;
};
CalendarHook& calendarHook() { return pc::machine().programState<CalendarHook>(); }
CalendarMover& calendarMover() { return calendarHook().mover; }

constexpr int maxFieldWidth = 80;
constexpr std::string_view outOfRange = " Out of Range, Rekey ";

// Codes compare without their extended flag, so 'H', 'M', 'P' and 'K' move the calendar as well.
CalendarMove calendarMoveFor(int key) {
  switch (key) {
    case pc::scan::up:
      return CalendarMove::up;
    case pc::scan::right:
      return CalendarMove::right;
    case pc::scan::down:
      return CalendarMove::down;
    case pc::scan::left:
      return CalendarMove::left;
    default:
      return CalendarMove::none;
  }
}

// The calendar's day after the move; nothing without a mover.
std::optional<CalendarDay> moveCalendar(CalendarMove move) {
  if (const CalendarMover& mover = calendarMover()) return mover(move);
  return std::nullopt;
}

// A field can hold up to 80 digits, so the value sticks at INT_MAX instead of overflowing; the
// long long has room for the one step past it. "42" goes 0, 4, 42.
int valueOf(const std::string& digits) {
  long long value = 0;
  for (char d : digits) value = std::min<long long>(value * 10 + (d - '0'), INT_MAX);
  return static_cast<int>(value);
}

}  // namespace

void setCalendarMover(CalendarMover mover) { calendarMover() = std::move(mover); }
void setCalendarPicker(CalendarPicker picker) { calendarHook().picker = std::move(picker); }
void setCalendarKeyHandler(CalendarKeyHandler handler) {
  calendarHook().keyHandler = std::move(handler);
}

namespace {

// A backspace or a digit typed in the field at the cursor: digits holds those typed so far,
// at most maxDigits; the first replaces the default shown.
void editDigits(int key, std::string& digits, std::size_t maxDigits, int attr, int width) {
  if (key == keycode::backspace) {
    if (digits.empty()) return;
    digits.pop_back();
    int r = 0, c = 0;
    getCursor(r, c);
    setCursor(r, c - 1);
    putCell(fillChar, attr);
    return;
  }
  if (digits.empty()) putCellRepeat(fillChar, attr, width);
  if (digits.size() >= maxDigits) {
    beep();
    return;
  }
  digits.push_back(static_cast<char>(key));
  putCellAdvance(static_cast<std::uint8_t>(key), attr);
}

// Another key while the calendar shows: one its handler takes (nothing returned), else the
// move of the calendar's day it names (none for a key that names no move).
std::optional<CalendarMove> calendarKey(const KeyEvent& event,
                                        std::optional<CalendarDay>& calendar) {
  const CalendarMove move = calendarMoveFor(event.code);
  const CalendarKeyHandler& handler = calendarHook().keyHandler;
  if (move == CalendarMove::none && handler) {
    int r = 0, c = 0;
    getCursor(r, c);
    const bool taken = handler(event);
    setCursor(r, c);
    if (taken) return std::nullopt;
  }
  if (move != CalendarMove::none)
    if (std::optional<CalendarDay> moved = moveCalendar(move)) calendar = moved;
  return move;
}

// enterNumber, keeping in `calendar` the day the calendar shows.
std::optional<int> readNumber(int win, int row, int col, int width, int defaultValue,
                              bool calendarMode, std::optional<CalendarDay>& calendar) {
  const int attr = mappedAttr(fieldAttr);
  const auto maxDigits = static_cast<std::size_t>(std::clamp(width, 0, maxFieldWidth));
  windowGoto(win, row, col);
  putCellRepeat(fillChar, attr, width);
  putString(std::to_string(defaultValue), attr);
  windowGoto(win, row, col);
  if (calendarMode) calendar = moveCalendar(CalendarMove::none);

  std::string digits;
  CalendarMove lastMove = CalendarMove::none;
  for (;;) {
    const KeyEvent event = readKeyEvent(true);
    const int key = event.code;
    if (event.pointed() && (calendarMode || key != keycode::enter)) {
      const CalendarPicker& pick = calendarHook().picker;
      if (key != keycode::enter || !pick) continue;
      if (std::optional<CalendarDay> picked = pick(event.pointerRow, event.pointerCol)) {
        calendar = picked;
        return picked->day;
      }
      continue;
    }
    if (key == keycode::esc) return std::nullopt;
    if (key == keycode::enter) {
      if (!digits.empty()) return valueOf(digits);
      if (lastMove != CalendarMove::none && calendar) return calendar->day;
      return defaultValue;
    }
    if (key == keycode::backspace || (key >= '0' && key <= '9')) {
      editDigits(key, digits, maxDigits, attr, width);
    } else if (calendarMode) {
      if (const std::optional<CalendarMove> move = calendarKey(event, calendar)) lastMove = *move;
    }
  }
}

}  // namespace

std::optional<int> enterNumber(int win, int row, int col, int width, int defaultValue,
                               bool calendarMode) {
  std::optional<CalendarDay> calendar;
  return readNumber(win, row, col, width, defaultValue, calendarMode, calendar);
}

std::optional<int> enterNumberInRange(int win, int row, int col, int width, int min, int max,
                                      int defaultValue, bool calendarMode) {
  if (min == max) return defaultValue;
  bool errorShown = false;
  std::optional<CalendarDay> calendar;
  for (;;) {
    const std::optional<int> value =
        readNumber(win, row, col, width, defaultValue, calendarMode, calendar);
    if (errorShown) windowSetFrame(win, 1);  // the out-of-range note goes with the next entry
    if (!value) return std::nullopt;
    if (calendar) {
      min = 1;
      max = calendar->monthLength;
    }
    if (*value >= min && *value <= max) return value;
    windowBottomTitle(win, outOfRange, TitlePosition::center);
    errorShown = true;
  }
}

}  // namespace qb
