#include "chart/best_periods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/day_events.h"
#include "chart/chart_time.h"
#include "chart_fixture.h"

namespace qb {
namespace {

using testing::chooseMontpelier;

// Standard-time columns from 16:00 of day 0: midnights at 81, 321 and 561.
ColumnTimes standardClock() {
  ColumnTimes times{};
  for (int i = 1; i <= lastColumn; ++i) {
    int minutes = 16 * 60 + (i - 1) * 6;
    times[i] = {minutes / 60 % 24, minutes % 60, minutes / (24 * 60)};
  }
  return times;
}

// New moon (base 1), no sun, moon never up.
DayRecord darkDay() {
  DayRecord d;
  d.illumination = 0.0f;
  d.sunRise = 25.0;
  d.sunSet = -1.0;
  d.moonRise = 24.0;
  d.moonSet = 0.0;
  d.nearness = 1.0f;
  return d;
}

// Every property that ties the periods to the curve they come from.
void expectPeriodsFollowTheCurve(const SmoothedCurve& ratings,
                                 const std::vector<BestPeriod>& periods) {
  const ActivityCurve& c = ratings.curve;
  std::vector<bool> covered(chartColumns, false);
  for (const BestPeriod& p : periods) {
    SCOPED_TRACE(::testing::Message() << "period " << p.start << ".." << p.end);
    ASSERT_LT(p.start, p.end);
    EXPECT_LT(c[p.start - 1], bestPeriodLevel);  // rises through the level at start
    EXPECT_LT(c[p.end], bestPeriodLevel);        // and is below it again at end
    for (int k = p.start; k < p.end; ++k) {
      EXPECT_GE(c[k], bestPeriodLevel) << k;
      EXPECT_LE(c[k], c[p.peak]) << k;
      covered[k] = true;
    }
    EXPECT_GE(c[p.peak], c[p.peak - 1]);  // a maximum of the curve at that column
    EXPECT_GE(c[p.peak], c[p.peak + 1]);
    // The peak's height, to the tenth that lists show.
    EXPECT_NEAR(p.rating, std::min<double>(c[p.peak], ratingScaleTop), 0.0501);
    EXPECT_DOUBLE_EQ(p.rating * 10.0, std::round(p.rating * 10.0));
    EXPECT_FALSE(p.reasons.empty());
  }
  for (int k = 0; k < chartColumns; ++k)  // and no run above the level is left out
    EXPECT_EQ(covered[k], c[k] >= bestPeriodLevel) << "column " << k;
}

// Real charts of Montpelier through the year, both clock changes and a year end among them.
TEST(BestPeriods, FollowTheChartCurveOnRealDays) {
  struct Date {
    int month, day;  // month 0-based
  } dates[] = {{0, 2}, {1, 14}, {3, 3}, {4, 21}, {6, 1}, {8, 16}, {9, 30}, {11, 31}};
  for (const Date& d : dates) {
    SCOPED_TRACE(::testing::Message() << "1994-" << d.month + 1 << "-" << d.day);
    const ChartRequest chart = chooseMontpelier(d.month, d.day);
    std::int64_t start = chartStartFrom(chartMidnight(chart.date, pc::timeZoneSetting()));
    ColumnTimes times{};
    fillColumnTimes(start, pc::timeZoneSetting(), times);
    const Place& p = chart.place;
    const DayEvents events =
        computeDayEvents({p.latitude, p.longitude, p.timeZone}, chart.date, pc::timeZoneSetting());
    SmoothedCurve ratings = computeActivityCurve(events, times, ratingHeightFactor);
    std::vector<BestPeriod> periods = findBestPeriods(ratings);
    expectPeriodsFollowTheCurve(ratings, periods);
    EXPECT_TRUE(std::any_of(periods.begin(), periods.end(),
                            [](const BestPeriod& p) { return p.day == 1; }));
  }
}

TEST(BestPeriods, SunriseAloneMakesOnePeriodWithItsReason) {
  DayEvents events{darkDay(), darkDay(), darkDay(), darkDay()};
  events[1].sunRise = 6.0;  // a short day: no daylight bonus
  events[1].sunSet = 15.0;
  SmoothedCurve ratings = computeActivityCurve(events, standardClock(), ratingHeightFactor);
  std::vector<BestPeriod> periods = findBestPeriods(ratings);
  expectPeriodsFollowTheCurve(ratings, periods);
  ASSERT_EQ(periods.size(), 1u);
  const BestPeriod& p = periods[0];
  EXPECT_EQ(p.day, 1);
  EXPECT_EQ(p.peak, 141);     // 06:00
  EXPECT_GT(p.rating, 55.0);  // base 1 and the sunrise's 5, a tenth of the scale per unit,
  EXPECT_LT(p.rating, 60.0);  // a little lower once smoothed
  EXPECT_EQ(p.reasons, std::vector<BumpKind>{BumpKind::sunrise});  // the sunset is far off
  EXPECT_EQ(dayStars(periods, 1), 1);
  EXPECT_EQ(dayStars(periods, 2), 0);
}

TEST(BestPeriods, DayWithoutAPeriodAboveTheLevel) {
  DayEvents events{darkDay(), darkDay(), darkDay(), darkDay()};
  events[1].moonRise = 3.0;  // at a quarter, the moon's bumps stay below the level
  events[1].moonSet = 9.0;
  for (DayRecord& d : events) {
    d.illumination = 50.0f;
    d.nearness = 0.5f;
  }
  SmoothedCurve ratings = computeActivityCurve(events, standardClock(), ratingHeightFactor);
  EXPECT_GT(*std::max_element(ratings.curve.begin(), ratings.curve.end()), 30.0f);
  std::vector<BestPeriod> periods = findBestPeriods(ratings);
  EXPECT_TRUE(periods.empty());
  EXPECT_EQ(dayStars(periods, 1), 0);
}

// A moonrise just after midnight: the period starts the evening before and belongs to the day
// of its peak.
TEST(BestPeriods, PeriodAcrossMidnightBelongsToTheDayOfItsPeak) {
  DayEvents events{darkDay(), darkDay(), darkDay(), darkDay()};
  events[2].moonRise = 0.2;  // column 323
  events[2].moonSet = 6.0;
  SmoothedCurve ratings = computeActivityCurve(events, standardClock(), ratingHeightFactor);
  std::vector<BestPeriod> periods = findBestPeriods(ratings);
  expectPeriodsFollowTheCurve(ratings, periods);
  auto across = std::find_if(periods.begin(), periods.end(),
                             [](const BestPeriod& p) { return p.start < 321 && p.end > 321; });
  ASSERT_NE(across, periods.end());
  EXPECT_GE(across->peak, 321);
  EXPECT_EQ(across->day, 2);
  EXPECT_EQ(across->reasons.front(), BumpKind::moonrise);
}

TEST(BestPeriods, DayStarsFollowTheScaleSteps) {
  struct Case {
    double best;
    int stars;
  } cases[] = {{50.0, 1}, {62.4, 1}, {62.5, 2}, {74.9, 2}, {75.0, 3}, {87.5, 4}, {100.0, 4}};
  for (const Case& c : cases) {
    std::vector<BestPeriod> periods(2);
    periods[0].day = periods[1].day = 1;
    periods[0].rating = 50.0;
    periods[1].rating = c.best;
    EXPECT_EQ(dayStars(periods, 1), c.stars) << c.best;
  }
}

}  // namespace
}  // namespace qb
