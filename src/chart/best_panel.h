#pragma once
// The best periods as lines for the panel a frontend may show beside the PC screen: short
// lines (a frontend narrower than a line wraps it), the one computation the chart's picture and
// `best` list (day_ratings.h). Each list is plain lines, so that a caller can add its own.
#include <string>
#include <vector>

#include "chart/day_ratings.h"
#include "pc/side_panel.h"

namespace qb {

// A day's heading: "Sat May 21  ***".
std::string dayHeading(const DayRating& day);

// A period in two lines, on the day's clock: " 04:42-06:00 78.2" and its peak with the reasons,
// " peak 05:18 sunrise, moonset".
void addPeriodLines(std::vector<std::string>& lines, const DayRating& day,
                    const BestPeriod& period);

// Beside the chart, the chart's two days in full: a heading, then each day's heading and each
// period peaking on it, or " none above 50".
std::vector<std::string> chartPanel(const ChartDays& days);

// The same in the narrowest panel, 19 columns by 29 rows, which holds two days of six periods
// whole: a period in two lines without its peak, "04:42-06:00 78.2" and its reasons in short
// words, " sunrise, overhead".
std::vector<std::string> compactChartPanel(const ChartDays& days);

// The chart's panel in its forms, fullest first: with `more` (the tides) after the periods,
// in full, then compact; then the periods alone, in full, then compact. Without `more`, just
// the periods in the two forms. `compactMore`, where given (`more` in fewer columns), makes a
// form of its own after the compact periods, ahead of compact with `more`: a narrow panel shows
// it unwrapped, and a wider one short of its rows still gets `more` in its fewer lines; last
// with `more`, a period a line, for a panel of some 34 columns beside a day of many periods.
pc::PanelForms chartPanelForms(const ChartDays& days, const std::vector<std::string>& more,
                               const std::vector<std::string>& compactMore = {});

// A date at a place: a heading, the place, the date's heading and its best period, or " none
// above 50".
std::vector<std::string> dayPanel(const std::string& placeName, const DayRating& rating);

}  // namespace qb
