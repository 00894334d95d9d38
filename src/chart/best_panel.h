#pragma once
// The best periods as lines for the panel a frontend may show beside the PC screen: short
// lines (a frontend narrower than a line wraps it), the one computation the chart draws and
// `best` lists. Each list is plain lines, so that a caller can add its own.
#include <string>
#include <vector>

#include "chart/activity_curve.h"
#include "chart/best_periods.h"
#include "chart/day_ratings.h"

namespace qb {

// "Sat May 21" from a chart day name ("am Sat May 21 pm").
std::string dayTitle(const std::string& chartDayName);

// A day's heading: "Sat May 21  ***".
std::string dayHeading(const std::string& title, int stars);

// A period in two lines, on the columns' clock: " 04:42-06:00 78.2" and its peak with the
// reasons, " peak 05:18 sunrise, moonset".
void addPeriodLines(std::vector<std::string>& lines, const BestPeriod& period,
                    const ColumnTimes& times);

// Beside the chart: a heading, then for chart days 1 and 2 (the chosen date and the next) the
// day's heading and each period peaking on it, or " none above 50".
std::vector<std::string> chartPanel(const std::vector<BestPeriod>& periods,
                                    const ColumnTimes& times, const std::string (&dayTitles)[2]);

// A date at a place: a heading, the place, the date's heading and its best period, or " none
// above 50".
std::vector<std::string> dayPanel(const std::string& placeName, const DayRating& rating);

}  // namespace qb
