#include "chart/chart_text.h"

#include <gtest/gtest.h>

#include "chart/chart_time.h"
#include "chart_fixture.h"
#include "common/app_state.h"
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

DayEvents withIllumination(float a, float b, float c, float d) {
  DayEvents e{};
  e[0].illumination = a;
  e[1].illumination = b;
  e[2].illumination = c;
  e[3].illumination = d;
  return e;
}

TEST(MoonFacts, QualifiesLocalExtremes) {
  DayEvents full = withIllumination(97.0f, 99.6f, 98.0f, 94.0f);
  full[0].nearness = 0.9f;
  full[1].nearness = 1.0f;
  full[2].nearness = 0.8f;
  full[3].nearness = 0.9f;  // day 2 is the farthest of its neighbours
  EXPECT_EQ(
      moonFactsLine(full),
      "Moon is FULL and nearest and 99% illuminated   \xB3   Moon is farthest and 98% illuminated");
  DayEvents waxing = withIllumination(3.0f, 1.0f, 5.5f, 12.0f);
  EXPECT_EQ(moonFactsLine(waxing),
            "Moon is NEW and  1% illuminated   \xB3   Moon is  5% illuminated");
}

class ChartClock : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::installQuietMachine();  // a fresh PC: EST5EDT
    resetApp();
    setPredictionYear(1994);
  }
  void TearDown() override { setPredictionYear(1994); }
};

TEST_F(ChartClock, MidnightAndStartInLocalStandardTime) {
  std::int64_t midnight = chartMidnight({1994, 1, 2});
  EXPECT_EQ(midnight, 757486800);  // 1994-01-02 05:00 UTC
  EXPECT_EQ(chartStartFrom(midnight), midnight - 28800);
  EXPECT_EQ(chartDayName(midnight, 0), "am Sun Jan  2 pm");
  EXPECT_EQ(chartDayName(midnight, 1), "am Mon Jan  3 pm");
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
    fillColumnTimes(chartStartFrom(chartMidnight({1994, c.month + 1, c.day})), times);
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
  EXPECT_EQ(chartDayName(chartMidnight(leapDay), 0), "am Thu Feb 29 pm");
}

}  // namespace
}  // namespace qb
