#include "chart/best_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/day_ratings.h"
#include "pc/time_zone.h"

namespace qb {
namespace {

using Lines = std::vector<std::string>;

// The menus' panel: the place, the date with its stars and its best period, the highest rated
// (the earlier of equal ones), with its peak and reasons; a date without one says so.
TEST(BestPanel, ADayShowsItsBestPeriodOrNone) {
  const pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  DayRating day = rateDays({4416, 7235, 5}, {2027, 5, 21}, 1, zone).front();
  ASSERT_NE(day.best(), nullptr);
  const Lines lines = dayPanel("Montpelier", day);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{"Best time (rating)", "", "Montpelier", "Fri May 21  ****"}));
  const BestPeriod& best = *day.best();
  EXPECT_EQ(lines[4], " " + clockAt(day, best.start) + "-" + clockAt(day, best.end) + " 100.0");
  EXPECT_EQ(lines[5], " peak " + clockAt(day, best.peak) + " " + reasonsText(best));

  day.periods.clear();
  day.stars = 0;
  EXPECT_EQ(dayPanel("Montpelier", day),
            (Lines{"Best time (rating)", "", "Montpelier", "Fri May 21  ", " none above 50"}));
}

}  // namespace
}  // namespace qb
