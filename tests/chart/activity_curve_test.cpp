#include "chart/activity_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

// Columns six minutes apart from 16:00 (17:00 in daylight time) of day 0 of the year.
ColumnTimes clockFrom(int firstHour) {
  ColumnTimes times{};
  for (int i = 1; i <= lastColumn; ++i) {
    int minutes = firstHour * 60 + (i - 1) * 6;
    times[i] = {minutes / 60 % 24, minutes % 60, minutes / (24 * 60)};
  }
  return times;
}

// A day that adds nothing by itself: quarter moon, no sun, no moon.
DayRecord quietDay() {
  DayRecord d;
  d.illumination = 50.0f;
  d.sunRise = 25.0;  // never up, and no daylight bonus
  d.sunSet = -1.0;
  d.moonRise = 24.0;  // rise after set, but neither ever reached: never up
  d.moonSet = 0.0;
  d.nearness = 0.0f;
  return d;
}

DayEvents quietDays() { return {quietDay(), quietDay(), quietDay(), quietDay()}; }

struct Recorder final : SweepObserver {
  std::vector<int> midnights;
  std::vector<MoonWindow> moon;
  std::vector<SunWindow> sun;
  int moonColumns = 0, sunColumns = 0;
  int lastDay = 0;
  void columnReached(int column, const ColumnTime& t, int day) override {
    if (t.hour == 0 && t.minute == 0) midnights.push_back(column);
    lastDay = day;
  }
  void moonUp(int) override { ++moonColumns; }
  void moonWindowClosed(const MoonWindow& w) override { moon.push_back(w); }
  void sunUp(int) override { ++sunColumns; }
  void sunWindowClosed(const SunWindow& w) override { sun.push_back(w); }
};

struct Sweep {
  ActivityCurve curve{};
  Recorder seen;
  Sweep(const DayEvents& events, int firstHour = 16) {
    sweepColumns(events, clockFrom(firstHour), &curve, seen);
  }
};

// The curve over columns [from, to] must be `value`.
void expectRun(const ActivityCurve& curve, int from, int to, float value) {
  for (int k = from; k <= to; ++k) EXPECT_FLOAT_EQ(curve[k], value) << "column " << k;
}

TEST(DayBaseLevel, PhaseAndDaylightParts) {
  struct Case {
    float illumination;
    double sunRise, sunSet;
    float expected;
  } cases[] = {
      {50.0f, 8.0, 17.0, 0.0f},                             // quarter moon, 9 hours of daylight
      {0.0f, 8.0, 17.0, 1.0f},                              // new moon
      {100.0f, 8.0, 17.0, 1.0f},                            // full moon
      {25.0f, 8.0, 17.0, 0.5f},  {75.0f, 7.0, 17.0, 0.5f},  // exactly ten hours add nothing
      {50.0f, 5.0, 19.0, 2.0f},                             // fourteen hours add 2
  };
  for (const Case& c : cases) {
    DayRecord d;
    d.illumination = c.illumination;
    d.sunRise = c.sunRise;
    d.sunSet = c.sunSet;
    EXPECT_FLOAT_EQ(dayBaseLevel(d), c.expected)
        << c.illumination << "% " << c.sunRise << "-" << c.sunSet;
  }
}

TEST(ColumnSweep, DayIndexAdvancesAtEachMidnight) {
  Sweep standard(quietDays());
  EXPECT_EQ(standard.seen.midnights, (std::vector<int>{81, 321, 561}));
  EXPECT_EQ(standard.seen.lastDay, 3);
  Sweep daylight(quietDays(), 17);
  EXPECT_EQ(daylight.seen.midnights, (std::vector<int>{71, 311, 551}));
}

TEST(ColumnSweep, EachColumnGetsTheBaseOfTheDayInForceBeforeItsMidnight) {
  DayEvents events = quietDays();
  for (int d = 0; d < 4; ++d) events[d].illumination = d * 10.0f;  // bases 1.0, 0.8, 0.6, 0.4
  Sweep s(events);
  EXPECT_FLOAT_EQ(s.curve[0], 0.0f);
  expectRun(s.curve, 1, 81, 1.0f);  // the midnight column itself still belongs to day 0
  expectRun(s.curve, 82, 321, 0.8f);
  expectRun(s.curve, 322, 561, 0.6f);
  expectRun(s.curve, 562, 638, 0.4f);
  EXPECT_FLOAT_EQ(s.curve[639], 0.0f);
}

TEST(ColumnSweep, MoonUpAtTheFirstColumnGetsAClippedRiseBump) {
  DayEvents events = quietDays();
  events[0].moonRise = 15.0;  // already up at 16:00
  events[0].moonSet = 20.0;   // still up at 20:00, column 41
  Sweep s(events);
  ASSERT_EQ(s.seen.moon.size(), 1u);
  EXPECT_EQ(s.seen.moon[0].start, 1);
  EXPECT_EQ(s.seen.moon[0].end, 42);
  EXPECT_FLOAT_EQ(s.curve[0], 0.0f);
  expectRun(s.curve, 1, 8, 1.5f);  // rise: (0/2 + 0.25) * 6, columns 1-8 of -7..8
  expectRun(s.curve, 9, 12, 0.0f);
  expectRun(s.curve, 13, 28, 6.0f);  // upper transit around (1 + 42) / 2
  expectRun(s.curve, 29, 33, 0.0f);
  expectRun(s.curve, 34, 49, 2.5f);  // set: (0/2 + 0.5) * 5
  expectRun(s.curve, 50, 639, 0.0f);
}

TEST(ColumnSweep, BumpsFollowTheNearnessOfTheirDays) {
  DayEvents events = quietDays();
  events[1].moonRise = 2.0;
  events[1].moonSet = 10.0;
  events[1].nearness = 1.0f;
  events[2].moonRise = 3.0;  // a second window, so the second gets a lower transit
  events[2].moonSet = 11.0;
  Sweep s(events);
  ASSERT_EQ(s.seen.moon.size(), 2u);
  EXPECT_EQ(s.seen.moon[0].start, 101);
  EXPECT_EQ(s.seen.moon[0].end, 182);
  EXPECT_EQ(s.seen.moon[1].start, 351);
  EXPECT_EQ(s.seen.moon[1].previousEnd, 182);
  expectRun(s.curve, 93, 108, 4.5f);   // rise, nearness 1: (0.5 + 0.25) * 6
  expectRun(s.curve, 133, 148, 3.0f);  // upper transit at 141: (1 - 0.5) * 6
  expectRun(s.curve, 174, 189, 5.0f);  // set: (0.5 + 0.5) * 5
  expectRun(s.curve, 258, 273, 5.0f);  // lower transit at (351 + 182) / 2 = 266, nearness 0
}

TEST(ColumnSweep, MoonWindowAcrossMidnightStaysOpen) {
  DayEvents events = quietDays();
  events[0].moonRise = 22.5;  // up from 22:30 to the midnight column
  events[0].moonSet = 24.0;
  events[1].moonRise = 23.2;  // up before 10:00 and after 23:12
  events[1].moonSet = 10.0;
  Sweep s(events);
  ASSERT_GE(s.seen.moon.size(), 1u);
  const MoonWindow& w = s.seen.moon[0];
  EXPECT_EQ(w.start, 66);
  EXPECT_EQ(w.end, 181);
  EXPECT_EQ(w.startDay, 0);
  EXPECT_EQ(w.endDay, 1);
}

TEST(ColumnSweep, DayWithoutMoonriseHasTheMoonUpFromMidnight) {
  DayEvents events = quietDays();
  events[1].moonRise = 0.0;
  events[1].moonSet = 12.0;
  Sweep s(events);
  ASSERT_EQ(s.seen.moon.size(), 1u);
  EXPECT_EQ(s.seen.moon[0].start, 81);
  EXPECT_EQ(s.seen.moon[0].end, 202);  // 12:00 is still up
}

TEST(ColumnSweep, LastColumnClosesTheMoonWindow) {
  DayEvents events = quietDays();
  events[3].moonRise = 5.0;
  events[3].moonSet = 24.0;
  Sweep s(events);
  ASSERT_EQ(s.seen.moon.size(), 1u);
  EXPECT_EQ(s.seen.moon[0].start, 611);
  EXPECT_EQ(s.seen.moon[0].end, 638);
  EXPECT_EQ(s.seen.moonColumns, 638 - 611);
  expectRun(s.curve, 632, 639, 2.5f);  // set bump 630..639, clear of the transit bump at 624
  expectRun(s.curve, 603, 608, 1.5f);  // rise bump alone
}

TEST(ColumnSweep, SunUpAtTheFirstColumnGetsNoSunriseBump) {
  DayEvents events = quietDays();
  events[0].sunRise = 9.0;  // nine hours of daylight: no base
  events[0].sunSet = 18.0;  // down at 18:06, column 22
  Sweep s(events);
  ASSERT_EQ(s.seen.sun.size(), 1u);
  EXPECT_EQ(s.seen.sun[0].start, 1);
  EXPECT_EQ(s.seen.sun[0].end, 22);
  expectRun(s.curve, 0, 16, 0.0f);
  expectRun(s.curve, 17, 27, 2.0f);  // sunset bump only
  expectRun(s.curve, 28, 639, 0.0f);
}

TEST(ColumnSweep, SunStillUpAtTheEndGetsOnlyItsSunriseBump) {
  DayEvents events = quietDays();
  events[2].sunRise = 7.0;
  events[2].sunSet = 16.0;
  events[3].sunRise = 7.0;  // up from column 631 to the end
  events[3].sunSet = 16.0;
  Sweep s(events);
  ASSERT_EQ(s.seen.sun.size(), 1u);  // day 2's window
  EXPECT_EQ(s.seen.sun[0].start, 391);
  expectRun(s.curve, 386, 396, 5.0f);
  expectRun(s.curve, 626, 636, 5.0f);  // added after the sweep
  expectRun(s.curve, 637, 639, 0.0f);
}

TEST(ColumnSweep, RedrawOnlyReports) {
  DayEvents events = quietDays();
  events[1].moonRise = 2.0;
  events[1].moonSet = 10.0;
  Recorder seen;
  sweepColumns(events, clockFrom(16), nullptr, seen);
  EXPECT_EQ(seen.moon.size(), 1u);
}

TEST(Smoothing, FiltersScalesAndZeroesTheEnds) {
  static int toggles = 0;
  toggles = 0;
  ActivityCurve curve{};
  curve.fill(15.0f);  // 1.0 after the division by 15
  curve[300] = 30.0f;
  smoothActivityCurve(curve, 100.0, [] { ++toggles; });
  EXPECT_EQ(toggles, 6);
  for (int k : {0, 1, 638, 639}) EXPECT_EQ(curve[k], 0.0f) << k;
  EXPECT_FLOAT_EQ(curve[200], 150.0f);  // a flat curve keeps its level times H * 1.5
  // The extra unit at 300 spreads symmetrically; the five-pass kernel keeps its sum.
  double extra = 0.0;
  for (int k = 280; k <= 320; ++k) {
    EXPECT_NEAR(curve[300 - (k - 300)], curve[k], 1e-3) << k;
    extra += curve[k] - 150.0;
  }
  EXPECT_NEAR(extra, 150.0, 1e-2);
  EXPECT_NEAR(curve[300], 150.0 * (1.0 + 0.16104), 1e-3);  // centre weight of five passes
}

}  // namespace
}  // namespace qb
