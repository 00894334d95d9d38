#include "astro/day_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos_time.h"

// Counts heap allocations while a run is being watched, to show that a run allocates nothing.
namespace {
bool watchAllocations = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (watchAllocations) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Not inlined, so that the compiler does not pair a visible free with operator new.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qb {
namespace {

int indicatorCalls = 0;
void countIndicator() { ++indicatorCalls; }

class DayEventsTest : public ::testing::Test {
 protected:
  void place(DegMin latitude, DegMin longitude, int zone) {
    observer = {latitude, longitude, static_cast<std::int16_t>(zone)};
  }

  DayEvents run(int month, int day) const {
    return computeDayEvents(observer, {year, month, day}, zone, working);
  }

  Observer observer{4416, 7235, 5};
  int year = 1994;
  pc::TimeZoneSetting zone = pc::parseTimeZone("EST5EDT");
  WorkingIndicator working;
};

// Three decimals, which the reference values cut off rather than round.
constexpr double thousandth = 0.001;

TEST_F(DayEventsTest, VermontJanuaryRuns) {
  const DayEvents jan2 = run(1, 2);
  EXPECT_NEAR(jan2[0].sunRise, 7.438, thousandth);  // January 1, 7:26.3
  EXPECT_NEAR(jan2[0].sunSet, 16.363, thousandth);
  EXPECT_EQ(jan2[3].moonRise, 0.0);  // January 4: no moonrise
  EXPECT_NEAR(jan2[3].moonSet, 10.898, thousandth);
  EXPECT_NEAR(jan2[0].illumination, 74.5f, 0.05f);

  const DayEvents jan17 = run(1, 17);
  EXPECT_EQ(jan17[2].moonSet, 24.0);  // January 18: no moonset
  EXPECT_NEAR(jan17[2].moonRise, 10.186, thousandth);
}

void expectSameBits(const DayRecord& a, const DayRecord& b, const char* what) {
  EXPECT_EQ(a.sunRise, b.sunRise) << what;
  EXPECT_EQ(a.sunSet, b.sunSet) << what;
  EXPECT_EQ(a.moonRise, b.moonRise) << what;
  EXPECT_EQ(a.moonSet, b.moonSet) << what;
  EXPECT_EQ(a.illumination, b.illumination) << what;
  EXPECT_EQ(a.nearness, b.nearness) << what;
}

TEST_F(DayEventsTest, EntriesAreEachDatesOwnRecord) {
  // Entry i of a run for date d is the record of date d - 1 + i, to the last bit, across a
  // month's end, a year's end and both clock changes.
  const LocalDate dates[] = {{1994, 1, 10},  {1994, 2, 1},   {1994, 4, 2},
                             {1994, 10, 30}, {2006, 12, 31}, {2026, 3, 8}};
  for (const LocalDate& d : dates) {
    year = d.year;
    const DayEvents four = run(d.month, d.day);
    for (int i = 0; i < 4; ++i) {
      const LocalDate di{d.year, d.month, d.day - 1 + i};  // day 0 and day 32 carry over
      const std::int64_t days = pc::daysFromCivil(di.year, di.month, di.day);
      const pc::DosTm tm = pc::gmtime(days * 86400);
      const LocalDate own{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
      expectSameBits(
          four[i], computeDayRecord(observer, own, zone),
          (std::to_string(d.month) + "-" + std::to_string(d.day) + " entry " + std::to_string(i))
              .c_str());
    }
  }
}

// A run of dates gives each date's events as computeDayEvents does, to the last bit: across
// both clock changes, a year's end, and the dates of June 2079 on which the engine's day
// numbers pass 65536, where a date's reference added up from the day before it can round
// otherwise than its own.
TEST_F(DayEventsTest, RunOfDatesGivesEachDatesEvents) {
  for (const auto& [first, count] :
       {std::pair{LocalDate{1994, 3, 30}, 8}, std::pair{LocalDate{1994, 10, 28}, 6},
        std::pair{LocalDate{1999, 12, 29}, 5}, std::pair{LocalDate{2079, 5, 28}, 20}}) {
    const std::vector<DayEvents> events = computeDayEventsRun(observer, first, count, zone);
    ASSERT_EQ(events.size(), static_cast<std::size_t>(count));
    const std::int64_t firstDay = pc::daysFromCivil(first.year, first.month, first.day);
    for (int i = 0; i < count; ++i) {
      const pc::DosTm tm = pc::gmtime((firstDay + i) * 86400);
      const LocalDate date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
      const DayEvents want = computeDayEvents(observer, date, zone);
      for (int k = 0; k < 4; ++k) {
        const std::string what = std::to_string(date.year) + "-" + std::to_string(date.month) +
                                 "-" + std::to_string(date.day) + " entry " + std::to_string(k);
        expectSameBits(events[i][k], want[k], what.c_str());
        EXPECT_EQ(events[i][k].illuminatedFraction, want[k].illuminatedFraction) << what;
      }
    }
  }
}

TEST_F(DayEventsTest, DaylightSavingFollowsEachDatesAfternoon) {
  struct Case {
    int month, day;
    bool daylight[4];
  };
  const Case cases[] = {
      {4, 2, {false, false, true, true}},    // daylight time begins Sunday April 3
      {10, 29, {true, true, false, false}},  // and ends Sunday October 30
      {7, 1, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    zone = pc::parseTimeZone("EST5");
    const DayEvents standard = run(c.month, c.day);
    zone = pc::parseTimeZone("EST5EDT");
    const DayEvents clock = run(c.month, c.day);
    for (int i = 0; i < 4; ++i) {
      const double shift = c.daylight[i] ? 1.0 : 0.0;
      // The search's noon moves with the zone, so the times agree to a few seconds only.
      EXPECT_NEAR(clock[i].sunRise, standard[i].sunRise + shift, 0.002)
          << c.month << "-" << c.day << " " << i;
      EXPECT_NEAR(clock[i].sunSet, standard[i].sunSet + shift, 0.002)
          << c.month << "-" << c.day << " " << i;
      EXPECT_EQ(clock[i].illumination, standard[i].illumination);
    }
  }
  const DayEvents apr2 = run(4, 2);
  EXPECT_NEAR(apr2[2].sunRise, 6.471, thousandth);  // daylight time
  EXPECT_EQ(apr2[0].moonRise, 0.0);                 // April 1: no moonrise
}

TEST_F(DayEventsTest, DaylightSavingRuleOfTheEditionYear) {
  year = 2040;  // second Sunday of March: March 11
  zone = pc::parseTimeZone("EST5");
  const DayEvents standard = run(3, 10);
  zone = pc::parseTimeZone("EST5EDT");
  const DayEvents clock = run(3, 10);
  EXPECT_NEAR(clock[1].sunSet, standard[1].sunSet, 1e-9);
  EXPECT_NEAR(clock[2].sunSet, standard[2].sunSet + 1.0, 0.002);
}

TEST_F(DayEventsTest, OuterEntriesFilledAndRunIsCheap) {
  indicatorCalls = 0;
  working = countIndicator;
  run(1, 18);  // sentinels from a previous run must not survive
  const DayEvents events = run(1, 2);
  for (const DayRecord& r : events) {
    EXPECT_GT(r.sunRise, 6.0);
    EXPECT_LT(r.sunSet, 18.0);
    EXPECT_GT(r.illumination, 0.0f);
    EXPECT_GT(r.nearness, 0.0f);
  }
  // At most ten estimates per body and date, two indicator calls each, over two runs.
  EXPECT_GT(indicatorCalls, 0);
  EXPECT_LE(indicatorCalls, 2 * 2 * 4 * 10 * 2);

  allocations = 0;
  watchAllocations = true;
  run(7, 15);
  watchAllocations = false;
  EXPECT_EQ(allocations, 0);
}

// Beyond the polar circles the Sun stays up or down for days: both sentinels, never a time
// of another body or date, and every value in [0, 24].
TEST_F(DayEventsTest, PolarPlacesGiveSentinelsNotStaleTimes) {
  struct Case {
    DegMin latitude;
    int month, day;
    double sunRise, sunSet;  // for entry 1; -1: any time
  };
  const Case cases[] = {
      {7000, 6, 21, 0.0, 24.0},  {7000, 12, 21, 0.0, 24.0}, {-7000, 6, 21, 0.0, 24.0},
      {9000, 3, 25, 0.0, 24.0},  {-9000, 9, 10, 0.0, 24.0}, {8959, 6, 21, 0.0, 24.0},
      {7000, 3, 21, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    place(c.latitude, 7235, 5);
    const DayEvents events = run(c.month, c.day);
    if (c.sunRise >= 0.0) {
      EXPECT_EQ(events[1].sunRise, c.sunRise) << c.latitude << " " << c.month << "-" << c.day;
      EXPECT_EQ(events[1].sunSet, c.sunSet) << c.latitude << " " << c.month << "-" << c.day;
    }
  }
  for (DegMin latitude : {6600, 7000, 7800, 8500, 9000, -7800}) {
    place(latitude, 1500, 0);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 28; day += 3) {
        for (const DayRecord& r : run(month, day)) {
          for (double h : {r.sunRise, r.sunSet, r.moonRise, r.moonSet}) {
            ASSERT_TRUE(h >= 0.0 && h <= 24.0)
                << latitude << " " << month << "-" << day << ": " << h;
          }
          ASSERT_TRUE(std::isfinite(r.nearness));
          ASSERT_TRUE(r.illumination >= 0.0f && r.illumination <= 100.0f);
        }
      }
    }
  }
}

TEST_F(DayEventsTest, MoonUpAllDayBeyondPolarCircle) {
  // At 78 north the Moon stays above the horizon for days around its northern standstill;
  // find such a date and check that both its events are sentinels rather than leftovers.
  place(7800, 1500, 0);
  bool seen = false;
  for (int day = 1; day <= 28 && !seen; ++day) {
    const DayRecord r = run(1, day)[1];
    if (r.moonRise == 0.0 && r.moonSet == 24.0) seen = true;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace qb
