#include "chart/private/chart_text.h"

#include <gtest/gtest.h>

#include "chart/chart_time.h"
#include "chart_fixture.h"
#include "common/calendar.h"
#include "pc/dos_time.h"

namespace qb {
namespace {

TEST(FmtTime, RoundsMinutesAndCarriesIntoTheHour) {
  struct Case {
    double hours;
    const char* expected;
  } cases[] = {
      {7.438, " 7:26"}, {16.5, "16:30"}, {6.9999, " 7:00"},  {23.995, " 0:00"},
      {0.0, " 0:00"},   {24.0, "24:00"}, {12.0083, "12:00"}, {12.0084, "12:01"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmtTime(c.hours), c.expected) << c.hours;
}

TEST(ClockText, UnpaddedHourTwoDigitMinutes) {
  EXPECT_EQ(clockText(16, 0), "16:00");
  EXPECT_EQ(clockText(7, 42), "7:42");
  EXPECT_EQ(clockText(0, 6), "0:06");
}

// Phase values (the qualifiers' measure) and lit fractions of four days.
DayEvents withMoon(const float (&phase)[4], const double (&lit)[4]) {
  DayEvents e{};
  for (int i = 0; i < 4; ++i) {
    e[i].illumination = phase[i];
    e[i].illuminatedFraction = lit[i];
  }
  return e;
}

TEST(MoonFacts, QualifiesLocalExtremesOfThePhaseAndShowsTheLitFraction) {
  DayEvents full = withMoon({97.0f, 99.6f, 98.0f, 94.0f}, {0.9978, 0.99996, 0.9990, 0.9911});
  full[0].nearness = 0.9f;
  full[1].nearness = 1.0f;
  full[2].nearness = 0.8f;
  full[3].nearness = 0.9f;  // day 2 is the farthest of its neighbours
  EXPECT_EQ(
      moonFactsLine(full),
      "Moon is FULL and nearest and 99% illuminated   \xB3   Moon is farthest and 99% illuminated");
  const DayEvents waxing = withMoon({3.0f, 1.0f, 5.5f, 12.0f}, {0.0022, 0.0002, 0.0744, 0.0351});
  EXPECT_EQ(moonFactsLine(waxing),
            "Moon is NEW and  0% illuminated   \xB3   Moon is  7% illuminated");
}

TEST(MoonFacts, RealDaysAtMontpelier) {
  const struct {
    LocalDate date;
    const char* line;
  } cases[] = {
      // lit 88.6 % on 20 June, the phase value 78 %
      {{1994, 6, 20}, "Moon is 88% illuminated   \xB3   Moon is nearest and 95% illuminated"},
      {{1994, 1, 27},  // full moon, lit 99.8 %; the day after it, 98.4 %
       "Moon is FULL and 99% illuminated   \xB3   Moon is 98% illuminated"},
      // first quarter, lit 47.6 %
      {{1994, 1, 19}, "Moon is farthest and 47% illuminated   \xB3   Moon is 57% illuminated"},
  };
  for (const auto& c : cases) {
    const DayEvents events =
        computeDayEvents({4416, 7235, 5}, c.date, pc::parseTimeZone("EST5EDT"));
    EXPECT_EQ(moonFactsLine(events), c.line) << c.date.month << "-" << c.date.day;
  }
}

class ChartClock : public ::testing::Test {
 protected:
  void SetUp() override { testing::installQuietMachine(); }  // a fresh PC: EST5EDT
};

TEST_F(ChartClock, MidnightAndStartInLocalStandardTime) {
  std::int64_t midnight = chartMidnight({1994, 1, 2}, pc::timeZoneSetting());
  EXPECT_EQ(midnight, 757486800);  // 1994-01-02 05:00 UTC
  EXPECT_EQ(chartStartFrom(midnight), midnight - 28800);
  EXPECT_EQ(chartDayName(midnight, 0, pc::timeZoneSetting()), "am Sun Jan  2 pm");
  EXPECT_EQ(chartDayName(midnight, 1, pc::timeZoneSetting()), "am Mon Jan  3 pm");
}

TEST_F(ChartClock, ColumnsReadAnHourLaterInDaylightTime) {
  struct Case {
    int month, day;
    int firstHour;
    int lastHour, lastMinute, lastYearDay;
  } cases[] = {
      {0, 2, 16, 7, 42, 3},     // Jan 4, 07:42
      {6, 1, 17, 8, 42, 183},   // Jul 3, 08:42 daylight time
      {9, 29, 17, 7, 42, 303},  // daylight time ends on the 30th: the last column reads standard
  };
  for (const Case& c : cases) {
    ColumnTimes times{};
    fillColumnTimes(
        chartStartFrom(chartMidnight({1994, c.month + 1, c.day}, pc::timeZoneSetting())),
        pc::timeZoneSetting(), times);
    EXPECT_EQ(times[1].hour, c.firstHour) << c.month << "-" << c.day;
    EXPECT_EQ(times[1].minute, 0);
    EXPECT_EQ(times[lastColumn].hour, c.lastHour) << c.month << "-" << c.day;
    EXPECT_EQ(times[lastColumn].minute, c.lastMinute);
    EXPECT_EQ(times[lastColumn].yearDay, c.lastYearDay);
  }
}

TEST_F(ChartClock, LeapDayOutsideALeapYearBecomesTheLastOfFebruary) {
  EXPECT_EQ(clampChartDate({1994, 2, 29}).day, 28);
  const LocalDate leapDay = clampChartDate({1996, 2, 29});
  EXPECT_EQ(leapDay.day, 29);
  EXPECT_EQ(chartDayName(chartMidnight(leapDay, pc::timeZoneSetting()), 0, pc::timeZoneSetting()),
            "am Thu Feb 29 pm");
}

}  // namespace
}  // namespace qb
