#include "chart/best_panel.h"

#include <cstdio>

#include "chart/chart_time.h"

namespace qb {

namespace {

constexpr const char* noPeriod = " none above 50";

std::string clockOf(const ColumnTimes& times, int column) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", times[column].hour, times[column].minute);
  return text;
}

}  // namespace

std::string dayTitle(const std::string& chartDayName) { return chartDayName.substr(3, 10); }

std::string dayHeading(const std::string& title, int stars) {
  return title + "  " + std::string(static_cast<std::size_t>(stars), '*');
}

void addPeriodLines(std::vector<std::string>& lines, const BestPeriod& period,
                    const ColumnTimes& times) {
  char rating[16];
  std::snprintf(rating, sizeof rating, "%.1f", period.rating);
  lines.push_back(" " + clockOf(times, period.start) + "-" + clockOf(times, period.end) + " " +
                  rating);
  lines.push_back(" peak " + clockOf(times, period.peak) + " " + reasonsText(period));
}

std::vector<std::string> chartPanel(const std::vector<BestPeriod>& periods,
                                    const ColumnTimes& times, const std::string (&dayTitles)[2]) {
  std::vector<std::string> lines = {"Best times (rating)"};
  for (int day = 1; day <= 2; ++day) {
    lines.push_back("");
    lines.push_back(dayHeading(dayTitles[day - 1], dayStars(periods, day)));
    const std::size_t before = lines.size();
    for (const BestPeriod& p : periods)
      if (p.day == day) addPeriodLines(lines, p, times);
    if (lines.size() == before) lines.push_back(noPeriod);
  }
  return lines;
}

std::vector<std::string> dayPanel(const std::string& placeName, const DayRating& rating) {
  std::vector<std::string> lines = {"Best time (rating)", "", placeName,
                                    dayHeading(dayTitle(chartDayName(chartMidnight(rating.date, rating.zone), 0, rating.zone)),
                                               rating.stars)};
  if (const BestPeriod* best = rating.best()) {
    ColumnTimes times{};
    fillColumnTimes(rating.chartStart, rating.zone, times);
    addPeriodLines(lines, *best, times);
  } else {
    lines.push_back(noPeriod);
  }
  return lines;
}

}  // namespace qb
