#pragma once
// The rating of each date as `best` lists it (its best periods, its stars) and a month's dates
// ranked: the one computation behind every place that names a day's stars or best period, so
// that none can disagree with another.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "chart/best_periods.h"
#include "chart/chart_time.h"
#include "common/calendar.h"
#include "common/place.h"
#include "pc/dos_time.h"  // for TimeZoneSetting

namespace qb {

// One date's best periods: those of the date's chart that peak on the date itself.
struct DayRating {
  LocalDate date;
  std::int64_t chartStart = 0;      // the instant of column 1 of the date's chart
  std::vector<BestPeriod> periods;  // in time order
  int stars = 0;                    // dayStars of the date: 0 to 4
  pc::TimeZoneSetting zone = {};    // the clock of the chart's times: placeClock's

  // The period with the highest rating, the earliest of equal ones; null on a date without any.
  const BestPeriod* best() const;
  // The instant (seconds since 1970) a column of the date's chart stands for.
  std::int64_t instant(int column) const { return columnInstant(chartStart, column); }
};

// The rating of a date from the events of its chart (computeDayEvents of the date), on the
// chart's clock in the zone.
DayRating rateDay(const LocalDate& date, const DayEvents& events, const pc::TimeZoneSetting& zone);

// The clock a place's events are told on: the place's own zone (hours west of Greenwich), with
// daylight-saving time where the zone rule has it; the rule's names where the zone is the
// rule's, none elsewhere. Its instants are the true ones whatever zone the run itself is in.
pc::TimeZoneSetting placeClock(const pc::TimeZoneSetting& zoneRule, int hoursWest);

// The ratings of `count` dates from `first` on, in order, each from the events its chart shows,
// on the observer's placeClock.
std::vector<DayRating> rateDays(const Observer& observer, const LocalDate& first, int count,
                                const pc::TimeZoneSetting& zoneRule);

// The two dates a chart shows: the chosen one and the next.
using ChartDays = std::array<DayRating, 2>;

// The ChartDays of a chart of the place on the date (a day its month lacks is the last, as the
// chart draws it), as rateDays rates them: what the chart's panel, its picture's band and `best`
// give for the two dates.
ChartDays rateChartDays(const Place& place, const LocalDate& date,
                        const pc::TimeZoneSetting& zoneRule);

// The dates that have a best period, best first: by their best period's rating, the earlier
// date first between equal ones. At most `top` of them; indexes into `days`.
std::vector<std::size_t> rankDays(const std::vector<DayRating>& days, std::size_t top);

// "04:42": the local clock at a column of the date's chart, to the minute.
std::string clockAt(const DayRating& day, int column);
// "04:42-06:00": a period's start and end on the local clock.
std::string spanText(const DayRating& day, const BestPeriod& period);
// "Fri May 21": a date as the chart names its days.
std::string dayTitle(const LocalDate& date);
// "78.2": a rating as every list of periods writes it.
std::string ratingText(double rating);
// "***": the day's stars.
inline std::string starsText(int stars) {
  return std::string(static_cast<std::size_t>(stars), '*');
}

// How many of a month's days its summary ranks.
inline constexpr std::size_t bestDaysOfMonth = 5;

// A month of a place at a glance.
struct MonthRatings {
  int year = 0;
  int month = 0;                    // 1 = January
  int firstWeekday = 0;             // of the 1st: 0 Sunday .. 6 Saturday
  std::vector<DayRating> days;      // the 1st to the last day, in order
  std::vector<std::size_t> ranked;  // its bestDaysOfMonth best days: indexes into days
};

// The ratings of every day of a month (1 = January) of a year.
MonthRatings rateMonth(const Observer& observer, int year, int month,
                       const pc::TimeZoneSetting& zoneRule);

}  // namespace qb
