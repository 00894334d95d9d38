#include "chart/day_ratings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "chart/chart_time.h"

namespace qb {
namespace {

const Observer montpelier{4416, 7235, 5};

class DayRatingsTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZ", "EST5EDT", 1); }
};

// A date rated alone from its chart's events gives what a run of dates gives for it, across a
// month's and a year's end and a clock change.
TEST_F(DayRatingsTest, ARunOfDatesRatesEachAsItsOwnChart) {
  const std::vector<DayRating> run = rateDays(montpelier, {1994, 12, 30}, 4, pc::timeZoneSetting());
  const LocalDate dates[] = {{1994, 12, 30}, {1994, 12, 31}, {1995, 1, 1}, {1995, 1, 2}};
  ASSERT_EQ(run.size(), 4u);
  for (std::size_t i = 0; i < run.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run[i].date, dates[i]);
    const DayRating alone =
        rateDay(dates[i], computeDayEvents(montpelier, dates[i], pc::timeZoneSetting()),
                pc::timeZoneSetting());
    EXPECT_EQ(run[i].chartStart, alone.chartStart);
    EXPECT_EQ(run[i].stars, alone.stars);
    ASSERT_EQ(run[i].periods.size(), alone.periods.size());
    for (std::size_t k = 0; k < alone.periods.size(); ++k)
      EXPECT_EQ(run[i].periods[k].peak, alone.periods[k].peak);
  }
}

// Each period belongs to the date of its peak, and the stars follow the best of them.
TEST_F(DayRatingsTest, PeriodsPeakOnTheirDateAndGiveItsStars) {
  const LocalDate date{1994, 10, 30};  // the clock goes back
  const DayRating day = rateDay(date, computeDayEvents(montpelier, date, pc::timeZoneSetting()),
                                pc::timeZoneSetting());
  ASSERT_FALSE(day.periods.empty());
  const BestPeriod* best = day.best();
  ASSERT_NE(best, nullptr);
  for (const BestPeriod& p : day.periods) {
    const pc::DosTm peak = pc::localtime(day.instant(p.peak));
    EXPECT_EQ(peak.tm_mday, 30);
    EXPECT_LE(p.rating, best->rating);
  }
  EXPECT_EQ(day.stars, dayStars(day.periods, 1));
  EXPECT_EQ(day.instant(1), chartStartFrom(chartMidnight(date, pc::timeZoneSetting())));
}

DayRating ratedDay(int day, std::vector<double> ratings) {
  DayRating d{{2027, 5, day}, 0, {}, 0};
  for (double r : ratings) {
    BestPeriod p;
    p.rating = r;
    d.periods.push_back(p);
  }
  return d;
}

TEST(DayRanking, BestRatingFirstEarlierDateOnTiesWithoutEmptyDays) {
  const std::vector<DayRating> days = {ratedDay(1, {60.0, 80.0}), ratedDay(2, {}),
                                       ratedDay(3, {80.0}),       ratedDay(4, {95.0, 55.0}),
                                       ratedDay(5, {52.0}),       ratedDay(6, {80.0})};
  EXPECT_EQ(rankDays(days, 10), (std::vector<std::size_t>{3, 0, 2, 5, 4}));
  EXPECT_EQ(rankDays(days, 2), (std::vector<std::size_t>{3, 0}));
  EXPECT_TRUE(rankDays(days, 0).empty());
  // The best period is the first of equal ones.
  const DayRating tie = ratedDay(7, {70.0, 70.0});
  EXPECT_EQ(tie.best(), &tie.periods[0]);
  EXPECT_EQ(ratedDay(8, {}).best(), nullptr);
}

TEST_F(DayRatingsTest, AMonthHasItsDaysItsFirstWeekdayAndItsFiveBestRanked) {
  struct Case {
    int year, month, days, firstWeekday;
  } cases[] = {{2027, 5, 31, 6}, {2028, 2, 29, 2}, {2027, 2, 28, 1}, {1994, 5, 31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month);
    const MonthRatings m = rateMonth(montpelier, c.year, c.month, pc::timeZoneSetting());
    EXPECT_EQ(m.year, c.year);
    EXPECT_EQ(m.month, c.month);
    EXPECT_EQ(m.firstWeekday, c.firstWeekday);
    ASSERT_EQ(m.days.size(), static_cast<std::size_t>(c.days));
    EXPECT_EQ(m.days.front().date, (LocalDate{c.year, c.month, 1}));
    EXPECT_EQ(m.days.back().date, (LocalDate{c.year, c.month, c.days}));
    EXPECT_EQ(m.ranked, rankDays(m.days, bestDaysOfMonth));
    EXPECT_EQ(m.ranked.size(), bestDaysOfMonth);
  }
}

}  // namespace
}  // namespace qb
