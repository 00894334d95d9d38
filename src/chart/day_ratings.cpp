#include "chart/day_ratings.h"

#include <algorithm>
#include <cstdio>

namespace qb {

const BestPeriod* DayRating::best() const {
  const BestPeriod* best = nullptr;
  for (const BestPeriod& p : periods)
    if (!best || p.rating > best->rating) best = &p;
  return best;
}

DayRating rateDay(const LocalDate& date, const DayEvents& events, const pc::TimeZoneSetting& zone) {
  DayRating rating{date, chartStartFrom(chartMidnight(date, zone)), {}, 0, zone};
  ColumnTimes times{};
  fillColumnTimes(rating.chartStart, zone, times);
  std::vector<BestPeriod> all = bestPeriods(events, times);
  rating.stars = dayStars(all, 1);
  for (BestPeriod& p : all)
    if (p.day == 1) rating.periods.push_back(std::move(p));
  return rating;
}

pc::TimeZoneSetting placeClock(const pc::TimeZoneSetting& zoneRule, int hoursWest) {
  pc::TimeZoneSetting clock = zoneRule;
  clock.secondsWest = std::int64_t{hoursWest} * 3600;
  if (clock.secondsWest != zoneRule.secondsWest) clock.standardName = clock.daylightName = {};
  return clock;
}

std::vector<DayRating> rateDays(const Observer& observer, const LocalDate& first, int count,
                                const pc::TimeZoneSetting& zoneRule) {
  const std::vector<DayEvents> events = computeDayEventsRun(observer, first, count, zoneRule);
  const pc::TimeZoneSetting clock = placeClock(zoneRule, observer.timeZone);
  std::vector<DayRating> days;
  days.reserve(events.size());
  const std::int64_t firstDay = pc::daysFromCivil(first.year, first.month, first.day);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const pc::DosTm civil = pc::gmtime((firstDay + static_cast<std::int64_t>(i)) * 86400);
    days.push_back(
        rateDay({civil.tm_year + 1900, civil.tm_mon + 1, civil.tm_mday}, events[i], clock));
  }
  return days;
}

ChartDays rateChartDays(const Place& place, const LocalDate& date,
                        const pc::TimeZoneSetting& zoneRule) {
  const std::vector<DayRating> days = rateDays({place.latitude, place.longitude, place.timeZone},
                                               clampChartDate(date), 2, zoneRule);
  return {days[0], days[1]};
}

std::string clockAt(const DayRating& day, int column) {
  const pc::DosTm tm = pc::localtime(day.zone, day.instant(column));
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", tm.tm_hour, tm.tm_min);
  return text;
}

std::string spanText(const DayRating& day, const BestPeriod& period) {
  return clockAt(day, period.start) + "-" + clockAt(day, period.end);
}

std::string ratingText(double rating) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", rating);
  return text;
}

std::string dayTitle(const LocalDate& date) {
  const pc::TimeZoneSetting anyZone;  // a date has its name on every zone's clock
  return chartDayName(chartMidnight(date, anyZone), 0, anyZone).substr(3, 10);
}

std::vector<std::size_t> rankDays(const std::vector<DayRating>& days, std::size_t top) {
  std::vector<std::size_t> ranked;
  for (std::size_t i = 0; i < days.size(); ++i)
    if (days[i].best()) ranked.push_back(i);
  // Stable: between equal ratings the earlier date, which comes first in days, stays first.
  std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
    return days[a].best()->rating > days[b].best()->rating;
  });
  if (ranked.size() > top) ranked.resize(top);
  return ranked;
}

MonthRatings rateMonth(const Observer& observer, int year, int month,
                       const pc::TimeZoneSetting& zoneRule) {
  MonthRatings result;
  result.year = year;
  result.month = month;
  result.firstWeekday = pc::weekdayOfDays(pc::daysFromCivil(year, month, 1));
  result.days = rateDays(observer, {year, month, 1}, lengthOfMonth(year, month), zoneRule);
  result.ranked = rankDays(result.days, bestDaysOfMonth);
  return result;
}

}  // namespace qb
