#include "shell/private/month_ratings.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "chart/day_ratings.h"
#include "common/place.h"
#include "pc/machine.h"
#include "screen/attributes.h"
#include "screen/primitives.h"
#include "screen/windows.h"
#include "shell/private/day_panel.h"
#include "shell/private/prediction_year.h"
#include "state/app_state.h"

namespace qb {

namespace {

// The window: a week of days across, each in 9 columns, the ranked days below.
constexpr int top = 3, left = 6, bottom = 19, right = 73;
constexpr int dayWidth = 9;
constexpr int gridRow = 1;    // of the weekday names; the weeks follow
constexpr int rankedRow = 9;  // of the ranked days' heading

// " 1. Fri May 21 ****  04:36-06:24 100.0  sunrise, moonset"
std::string rankedLine(std::size_t rank, const DayRating& day) {
  const BestPeriod& best = *day.best();
  char text[96];
  std::snprintf(text, sizeof text, "%2zu. %s %-4s  %s-%s %5.1f  ", rank + 1,
                dayTitle(day.date).c_str(),
                std::string(static_cast<std::size_t>(day.stars), '*').c_str(),
                clockAt(day, best.start).c_str(), clockAt(day, best.end).c_str(), best.rating);
  return text + reasonsText(best);
}

void showMonthRatings() {
  const AppState& s = app();
  const MonthRatings month = rateMonth({s.latitude, s.longitude, s.timeZone}, predictionYear(),
                                       s.month + 1, pc::machine().timeZone);
  const int window = openShadowWindow(top, left, bottom, right, 1);
  if (window < 0) return;
  windowTopTitle(window,
                 " " + std::string(monthNames[s.month]) + " " + std::to_string(predictionYear()) +
                     " at " + displayPlaceName(s.placeName) + " ",
                 TitlePosition::center);
  windowGotoPrint(window, gridRow, 1,
                  "  Sun      Mon      Tue      Wed      Thu      Fri      Sat");
  for (std::size_t i = 0; i < month.days.size(); ++i) {
    const DayRating& day = month.days[i];
    const int cell = month.firstWeekday + static_cast<int>(i);
    char text[16];
    std::snprintf(
        text, sizeof text, "%2d %-4s", day.date.day,
        day.stars > 0 ? std::string(static_cast<std::size_t>(day.stars), '*').c_str() : "-");
    windowGoto(window, gridRow + 1 + cell / 7, 1 + dayWidth * (cell % 7));
    putString(text, mappedAttr(day.date.day == s.day ? attr::yellowOnRed : textAttr()));
  }
  windowGotoPrint(window, rankedRow, 1, "The month's best days (rating):");
  // Each ranked day on its row, cut at the window's edge rather than wrapped onto the next.
  const auto room = static_cast<std::size_t>(windowLastCol(window));
  for (std::size_t k = 0; k < month.ranked.size(); ++k)
    windowGotoPrint(window, rankedRow + 1 + static_cast<int>(k), 1,
                    rankedLine(k, month.days[month.ranked[k]]).substr(0, room));
  windowBottomTitle(window, " Esc: back to the calendar ",
                    TitlePosition::center);  // parks the cursor
  while (readKeyEvent(false).code != keycode::esc) {
  }
  closeShadowWindow(window);
}

}  // namespace

bool monthRatingsOnKey(const KeyEvent& key) {
  if (key.extended || std::toupper(key.code) != monthRatingsKey) return false;
  showMonthRatings();
  return true;
}

}  // namespace qb
