#include "astro/private/time_scale.h"

#include <gtest/gtest.h>

namespace qb::astro {
namespace {

TEST(DayNumberFromDate, KnownDates) {
  struct Case {
    int month;
    double day;
    int year;
    double expected;
  };
  const Case cases[] = {
      {1, 1.0, 1994, 34333.5},
      {1, 0.0, 1994, 34332.5},
      {3, 1.0, 1994, 34392.5},
      {12, 31.0, 1994, 34697.5},
      {1, 1.0, 1900, 0.5},
      {10, 15.0, 1582, -115859.5},
      {10, 4.0, 1582, -115860.5},
      {1, 1.5, 1994, 34334.0},
      {3, 1.0, 2000, 36584.5},
      // Julian calendar before the reform; there is no year 0 (JD 1721057.5, 1721423.5).
      {1, 1.0, -1, -693962.5},
      {1, 1.0, 1, -693596.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(dayNumberFromDate(c.month, c.day, c.year), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DateFromDayNumber, KnownDayNumbers) {
  struct Case {
    double dayNumber;
    int month;
    double day;
    int year;
  };
  const Case cases[] = {
      {34332.5, 12, 31.0, 1993}, {34333.5, 1, 1.0, 1994},     {0.0, 12, 31.5, 1899},
      {34697.5, 12, 31.0, 1994}, {-115859.5, 10, 15.0, 1582}, {-115860.5, 10, 4.0, 1582},
      {34392.75, 3, 1.25, 1994}, {36584.5, 3, 1.0, 2000},     {-693962.5, 1, 1.0, -1},
  };
  for (const Case& c : cases) {
    const CalendarDate date = dateFromDayNumber(c.dayNumber);
    EXPECT_EQ(date.month, c.month) << c.dayNumber;
    EXPECT_NEAR(date.day, c.day, 1e-9) << c.dayNumber;
    EXPECT_EQ(date.year, c.year) << c.dayNumber;
  }
}

TEST(DateFromDayNumber, InvertsDayNumberFromDateAcrossYears) {
  for (double t = dayNumberFromDate(1, 1.0, 1989); t < dayNumberFromDate(1, 1.0, 2101); t += 1.0) {
    const CalendarDate date = dateFromDayNumber(t);
    ASSERT_DOUBLE_EQ(dayNumberFromDate(date.month, date.day, date.year), t);
  }
}

TEST(DayBoundaries, StartOfDayAndHoursIntoDay) {
  EXPECT_DOUBLE_EQ(startOfDay(34333.5), 34333.5);
  EXPECT_DOUBLE_EQ(startOfDay(34333.4999), 34332.5);
  EXPECT_DOUBLE_EQ(startOfDay(34334.0), 34333.5);
  EXPECT_DOUBLE_EQ(hoursIntoDay(34333.75), 6.0);
  EXPECT_DOUBLE_EQ(hoursIntoDay(34333.5), 0.0);
}

TEST(ReduceRange, BringsIntoHalfOpenRange) {
  struct Case {
    double value, range, expected;
  };
  const Case cases[] = {{-30.0, 24.0, 18.0},
                        {48.0, 24.0, 0.0},
                        {24.0, 24.0, 0.0},
                        {0.0, 24.0, 0.0},
                        {23.5, 24.0, 23.5},
                        {-0.5, 24.0, 23.5},
                        {7.0, 6.283185307179586, 7.0 - 6.283185307179586}};
  for (const Case& c : cases) {
    double v = c.value;
    reduceRange(v, c.range);
    EXPECT_DOUBLE_EQ(v, c.expected) << c.value;
  }
}

TEST(SiderealTime, AtStartOfDay) {
  EXPECT_NEAR(siderealTimeAtStartOfDay(34333.5), -17.30573, 0.000005);
  double reduced = siderealTimeAtStartOfDay(34333.5);
  reduceRange(reduced, 24.0);
  EXPECT_NEAR(reduced, 6.69427, 0.000005);  // 6h 41m 40s
  EXPECT_NEAR(greenwichSiderealTime(34514.5, 0.0), 18.58775, 0.000005);
}

// Against the IAU 1982 expression for 1994-01-01, and a sidereal day of 23h 56m 4.0905s of UT.
TEST(SiderealTime, GreenwichAdvancesBySiderealRate) {
  EXPECT_NEAR(greenwichSiderealTime(34333.5, 12.0), 18.727149, 1e-4);  // 18h 43m 37.7s
  const double siderealDay = 23.0 + 56.0 / 60.0 + 4.0905 / 3600.0;
  EXPECT_NEAR(greenwichSiderealTime(34333.5, siderealDay), greenwichSiderealTime(34333.5, 0.0),
              1e-6);
  // Local sidereal time: 15 degrees east is one hour later, any instant.
  const double lst = localSiderealTime(34333.75, 15.0 * 3.141592653589793 / 180.0);
  double gstPlusOne = greenwichSiderealTime(34333.5, 6.0) + 1.0;
  reduceRange(gstPlusOne, 24.0);
  EXPECT_NEAR(lst, gstPlusOne, 1e-12);
}

}  // namespace
}  // namespace qb::astro
