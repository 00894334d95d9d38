// The engine against an independent ephemeris with the engine's own horizon, in local clock
// time with daylight-saving time, over ten years at three places (reference/README.md): no
// event lost or put on another date, each within its tolerance, and on the dates the clock
// changes, each at its real instant. Prints the median and largest difference of each event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/day_events.h"
#include "pc/dos_time.h"

namespace qb {
namespace {

struct Row {
  Observer observer;
  LocalDate date;
  double hours[4];  // sunRise, sunSet, moonRise, moonSet
  std::string where;
};

std::vector<Row> readTable(const char* name) {
  std::vector<Row> rows;
  std::ifstream table(std::string(QB_SOURCE_DIR "/tests/astro/reference/") + name);
  EXPECT_TRUE(table) << name << " missing";
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int latitude = 0, longitude = 0, zone = 0;
    char dash = 0;
    Row row;
    in >> latitude >> longitude >> zone >> row.date.year >> dash >> row.date.month >> dash >>
        row.date.day;
    for (double& h : row.hours) in >> h;
    EXPECT_TRUE(in) << line;
    row.observer = {static_cast<DegMin>(latitude), static_cast<DegMin>(longitude),
                    static_cast<std::int16_t>(zone)};
    row.where = line.substr(0, line.find('\t', 15));
    rows.push_back(row);
  }
  return rows;
}

constexpr const char* eventNames[4] = {"sunrise", "sunset", "moonrise", "moonset"};
bool isNone(double hours, int event) { return hours == (event % 2 == 0 ? 0.0 : 24.0); }

// The Sun to a quarter minute; the Moon to about a tenth of a minute (0.08 in 1994, 0.14 at
// most until 2050), a quarter minute by 2100 (the series' secular terms, and the growing gap
// between universal and ephemeris time that the formulae do not know).
double toleranceMin(int event, int year) {
  if (event < 2) return 0.25;
  return year <= 2050 ? 0.15 : 0.3;
}

TEST(ClockReference, EveryEventOnItsDateWithinTolerance) {
  const pc::TimeZoneSetting eastern = pc::parseTimeZone("EST5EDT");
  const std::vector<Row> rows = readTable("clock_times.tsv");
  ASSERT_GT(rows.size(), 10000u);
  std::vector<double> diffs[4];
  for (const Row& row : rows) {
    const DayRecord r = computeDayRecord(row.observer, row.date, eastern);
    const double ours[4] = {r.sunRise, r.sunSet, r.moonRise, r.moonSet};
    for (int e = 0; e < 4; ++e) {
      const double want = row.hours[e];
      // Lost (the sentinel here, an event there) or moved (an event here, none there).
      ASSERT_EQ(isNone(ours[e], e), isNone(want, e))
          << eventNames[e] << " " << row.where << ": ours " << ours[e] << ", reference " << want;
      if (isNone(want, e)) continue;
      const double diffMin = std::fabs(ours[e] - want) * 60.0;
      EXPECT_LT(diffMin, toleranceMin(e, row.date.year))
          << eventNames[e] << " " << row.where << ": ours " << ours[e] << ", reference " << want;
      diffs[e].push_back(diffMin);
    }
  }
  std::printf("event      events  median (min)  largest (min)\n");
  for (int e = 0; e < 4; ++e) {
    std::vector<double>& d = diffs[e];
    std::sort(d.begin(), d.end());
    std::printf("%-9s  %6zu  %12.3f  %13.3f\n", eventNames[e], d.size(), d[d.size() / 2], d.back());
  }
}

// Where the clock changes, an event's reading less how far it runs ahead is its real time
// since the date's 00:00: this tells the two passes of the repeated autumn hour apart.
TEST(ClockReference, ChangeDatesAtTheirRealInstants) {
  const pc::TimeZoneSetting eastern = pc::parseTimeZone("EST5EDT");
  const std::vector<Row> rows = readTable("clock_change_days.tsv");
  ASSERT_EQ(rows.size(), 60u);  // two dates a year, ten years, three places
  for (const Row& row : rows) {
    const DayRecord r = computeDayRecord(row.observer, row.date, eastern);
    const double real[4] = {r.sunRise - r.ahead.sunRise, r.sunSet - r.ahead.sunSet,
                            r.moonRise - r.ahead.moonRise, r.moonSet - r.ahead.moonSet};
    const double ours[4] = {r.sunRise, r.sunSet, r.moonRise, r.moonSet};
    for (int e = 0; e < 4; ++e) {
      if (isNone(row.hours[e], e)) {
        EXPECT_TRUE(isNone(ours[e], e)) << eventNames[e] << " " << row.where;
        continue;
      }
      EXPECT_LT(std::fabs(real[e] - row.hours[e]) * 60.0, toleranceMin(e, row.date.year))
          << eventNames[e] << " " << row.where << ": ours " << ours[e] << " ahead by "
          << ours[e] - real[e] << ", reference " << row.hours[e];
    }
  }
}

// The cases that were wrong: a moonrise before the spring change given in daylight time, and
// a moonset in the last minutes of a date lost on both dates. The times are an ephemeris's
// with the usual horizon, which the engine's Moon crosses about 1.6 minutes outside them.
TEST(ClockReference, MontpelierCases) {
  const pc::TimeZoneSetting eastern = pc::parseTimeZone("EST5EDT");
  const Observer montpelier{4416, 7235, 5};
  const DayRecord apr3 = computeDayRecord(montpelier, {1994, 4, 3}, eastern);
  EXPECT_NEAR(apr3.moonRise, 1.0 + 25.0 / 60.0, 2.5 / 60.0);  // 01:25 EST
  EXPECT_EQ(apr3.ahead.moonRise, 0);
  EXPECT_EQ(apr3.ahead.sunRise, 1);  // 06:28 EDT, five hours after midnight
  const DayRecord oct11 = computeDayRecord(montpelier, {1994, 10, 11}, eastern);
  EXPECT_NEAR(oct11.moonSet, 23.0 + 56.0 / 60.0, 2.5 / 60.0);  // 23:56 EDT
  EXPECT_EQ(computeDayRecord(montpelier, {1994, 10, 12}, eastern).moonSet, 24.0);
}

}  // namespace
}  // namespace qb
