#include "shell/private/date_dialog.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "pc/dos_time.h"
#include "screen/attributes.h"
#include "screen/frames.h"
#include "screen/menus.h"
#include "screen/number_entry.h"
#include "screen/primitives.h"
#include "screen/text_utils.h"
#include "screen/windows.h"
#include "shell/private/day_panel.h"
#include "shell/private/month_ratings.h"
#include "shell/private/prediction_year.h"
#include "shell/private/status_lines.h"
#include "state/app_state.h"

namespace qb {

namespace {

constexpr int unmarkedAttr = attr::blackOnGrey;
constexpr int markedAttr = attr::yellowOnRed;

int monthLength() { return daysInMonth(app().month); }

// 17:00 UTC on 31 December 1989; the days added below land on the first of a month. Its
// weekday is read in UTC: a local reading would fall on the 2nd in zones more than 6 hours
// east (TZ=JST-9) and shift every calendar by a day.
constexpr std::int64_t referenceTime = 631126800;
constexpr int daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The calendar's mover, picker and key handler (the month's ratings) installed in the number field
// while the dialog runs, writing the day into the dialog's day field (dayField, the window while
// it is open); removed when it ends, however it ends.
class CalendarHooks {
 public:
  CalendarHooks() {
    setCalendarMover([this](CalendarMove move) { return moveCalendarDay(move, dayField); });
    setCalendarPicker([this](int row, int col) { return pickCalendarDay(row, col, dayField); });
    setCalendarKeyHandler(monthRatingsOnKey);
  }
  ~CalendarHooks() {
    setCalendarMover(nullptr);
    setCalendarPicker(nullptr);
    setCalendarKeyHandler(nullptr);
  }
  CalendarHooks(const CalendarHooks&) = delete;
  CalendarHooks& operator=(const CalendarHooks&) = delete;

  int dayField = noDayField;
};

}  // namespace

void setTodayDate() {
  pc::DosTm now = pc::localtimeNow();
  AppState& s = app();
  s.month = static_cast<std::uint16_t>(now.tm_mon);
  // 29 February of a leap-year clock does not exist in a common prediction year: the last day
  // of the month stands in for it, so that no screen or computation meets a date that is not.
  s.day = static_cast<std::uint16_t>(std::min(now.tm_mday, daysInMonth(now.tm_mon)));
  computeFirstWeekday();
}

void computeFirstWeekday() {
  AppState& s = app();
  std::int64_t t = referenceTime;
  for (int year = 1990; year < predictionYear(); ++year)
    t += (isLeapYear(year) ? 366 : 365) * 86400LL;
  t += (daysBeforeMonth[s.month] + 1) * 86400LL;
  if (isLeapYear(predictionYear()) && s.month > 1) t += 86400;
  s.firstWeekday = static_cast<std::uint16_t>(pc::gmtime(t).tm_wday);
}

void drawCalendar() {
  const AppState& s = app();
  putStringAt(12, 49, centerText(monthNames[s.month], 22));
  putStringAt(13, 49, " Su Mo Tu We Th Fr Sa ");
  int first = s.firstWeekday, length = monthLength();
  for (int r = 0; r < 6; ++r) {
    std::string line;
    for (int j = 0; j < 7; ++j) {
      int k = 7 * r + j;
      char cell[8];
      if (k < first || k >= first + length)
        std::snprintf(cell, sizeof cell, "   ");
      else
        std::snprintf(cell, sizeof cell, "%2d ", k - first + 1);
      line += cell;
    }
    line.resize(20);
    putStringAt(14 + r, 49, " ");
    putStringAt(14 + r, 50, line);
    putStringAt(14 + r, 70, " ");
  }
}

void redrawCalendar() {
  computeFirstWeekday();
  drawCalendar();
}

std::string showCalendarDay(int attr) {
  const AppState& s = app();
  char dayText[3];
  std::snprintf(dayText, sizeof dayText, "%2d", s.day % 100);
  int cell = s.firstWeekday + s.day - 1;
  setCursor(14 + cell / 7, 50 + 3 * (cell % 7));
  putString(dayText, attr);
  return dayText;
}

CalendarDay moveCalendarDay(CalendarMove move, int dayField) {
  AppState& s = app();
  showCalendarDay(unmarkedAttr);
  int n = monthLength();
  auto toMonth = [&](int month) {
    s.month = static_cast<std::uint16_t>(month);
    return daysInMonth(month);
  };
  switch (move) {
    case CalendarMove::up:
      if (s.day > 7) {
        s.day -= 7;
      } else if (s.month == 0) {
        s.day = 1;
      } else {
        int length = toMonth(s.month - 1);
        s.day = static_cast<std::uint16_t>(s.day + (length - 7));
        redrawCalendar();
      }
      break;
    case CalendarMove::right:
      if (s.day < n) {
        s.day += 1;
      } else if (s.month == 11) {
        s.day = 31;
      } else {
        toMonth(s.month + 1);
        s.day = 1;
        redrawCalendar();
      }
      break;
    case CalendarMove::down:
      if (s.day < n - 6) {
        s.day += 7;
      } else if (s.month == 11) {
        s.day = 31;
      } else {
        s.day = static_cast<std::uint16_t>(s.day - (n - 7));
        toMonth(s.month + 1);
        redrawCalendar();
      }
      break;
    case CalendarMove::left:
      if (s.day > 1) {
        s.day -= 1;
      } else if (s.month != 0) {
        s.day = static_cast<std::uint16_t>(toMonth(s.month - 1));
        redrawCalendar();
      }
      break;
    case CalendarMove::none:
      break;
  }
  const std::string dayText = showCalendarDay(markedAttr);
  offerDayPanel(PanelScene::calendar);
  if (dayField != noDayField) {
    windowGoto(dayField, 1, 28);
    putString(dayText, fieldAttr);
    windowGoto(dayField, 1, 28);
  }
  return {s.day, monthLength()};
}

std::optional<CalendarDay> pickCalendarDay(int screenRow, int screenCol, int dayField) {
  AppState& s = app();
  // Each day takes three columns (two digits and a space) from column 50, a week a row from 14.
  const int week = screenRow - 14, slot = screenCol - 50;
  if (week < 0 || week >= 6 || slot < 0 || slot >= 20) return std::nullopt;
  const int day = 7 * week + slot / 3 - s.firstWeekday + 1;
  if (day < 1 || day > monthLength()) return std::nullopt;
  showCalendarDay(unmarkedAttr);
  s.day = static_cast<std::uint16_t>(day);
  return moveCalendarDay(CalendarMove::none, dayField);
}

void setDateDialog() {
  AppState& s = app();
  std::vector<std::string> items(monthNames.begin(), monthNames.end());
  int menu =
      buildMenu(5, 8, "\xB6 Month ? \xC7", MenuItems(std::span<const std::string>(items)), 4);
  if (menu < 0) return;
  const std::uint16_t savedMonth = s.month, savedDay = s.day;
  MenuStart start = menuAutoPick(s.month);  // the first pass takes the current month at once
  std::vector<std::uint8_t> under(rectBytes(11, 48, 20, 71));
  CalendarHooks hooks;
  for (;;) {
    int chosen = runMenu(menu, start);
    if (chosen < 0) {
      s.month = savedMonth;
      s.day = savedDay;
      computeFirstWeekday();
      break;
    }
    s.month = static_cast<std::uint16_t>(chosen);
    saveRect(11, 48, 20, 71, under);
    const int calendar = openShadowWindow(11, 48, 20, 71, 1);
    redrawCalendar();
    const int dayField = openShadowWindow(11, 12, 13, 44, 2);
    hooks.dayField = dayField;
    windowGotoPrint(dayField, 1, 2, "Enter the beginning day: ");
    if (s.day > monthLength()) s.day = static_cast<std::uint16_t>(monthLength());
    std::optional<int> entered =
        enterNumberInRange(dayField, 1, 28, 2, 1, monthLength(), s.day, true);
    if (entered) s.day = static_cast<std::uint16_t>(*entered);
    closeShadowWindow(calendar);
    closeShadowWindow(dayField);
    hooks.dayField = noDayField;
    restoreRect(11, 48, 20, 71, under);
    offerDayPanel(PanelScene::menus);
    if (entered) break;
    start = s.month;  // Esc in the day field: back to the month menu, current month highlighted
  }
  closeMenu(menu);
}

}  // namespace qb
