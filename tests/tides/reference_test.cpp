// The engine against a straight harmonic sum of the same constants (reference/README.md):
// whole years of high and low waters at reference and subordinate stations of each state, every
// one found on both sides, each within a minute and 0.03 ft. Prints the comparison's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pc/dos_time.h"
#include "tides/prediction.h"
#include "tides/station_choice.h"

namespace qb::tides {
namespace {

constexpr double feetPerMetre = 1 / 0.3048;

struct Sample {
  const char* station;
  int year;
  const char* what;
};

// The years of the constants' range and between, at reference and subordinate stations.
constexpr Sample samples[] = {
    {"8418150", 1994, "Portland ME, reference"},
    {"8423898", 2026, "Fort Point NH, reference"},
    {"8423745", 2026, "Portsmouth NH, subordinate (Portland)"},
    {"8467150", 1990, "Bridgeport CT, reference"},
    {"8461490", 2050, "New London CT, reference"},
    {"8464464", 2050, "Hartford CT, subordinate (New London)"},
    {"8458694", 2007, "Watch Hill CT, subordinate (Newport)"},
    {"8452660", 1994, "Newport RI, reference"},
    {"8452660", 2100, "Newport RI, reference"},
    {"8454658", 2026, "Narragansett Pier RI, subordinate (Newport)"},
    {"8454000", 2026, "Providence RI, reference (double low waters)"},
    {"8452944", 2026, "Conimicut Light RI, reference (double low waters)"},
};

std::vector<TideEvent> readReference(const Sample& s) {
  std::vector<TideEvent> events;
  const std::string name = std::string(s.station) + "-" + std::to_string(s.year) + ".tsv";
  std::ifstream table(std::string(QB_SOURCE_DIR "/tests/tides/reference/") + name);
  EXPECT_TRUE(table) << name << " missing";
  for (std::string line; std::getline(table, line);) {
    int year, month, day, hour, minute;
    char kind;
    double feet;
    if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d\t%c\t%lf", &year, &month, &day, &hour, &minute,
                    &kind, &feet) != 7) {
      ADD_FAILURE() << name << ": " << line;
      continue;
    }
    events.push_back({pc::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60,
                      kind == 'H', feet / feetPerMetre});
  }
  return events;
}

TEST(TideReference, WholeYearsWithinAMinuteAndThreeHundredthsOfAFoot) {
  std::printf(
      "| station | year | events | times equal | largest time difference | "
      "largest height difference |\n|---|---|---|---|---|---|\n");
  for (const Sample& s : samples) {
    const std::vector<TideEvent> want = readReference(s);
    const Station* station = findStation(s.station);
    ASSERT_TRUE(station) << s.station;
    const std::int64_t from = pc::daysFromCivil(s.year, 1, 1) * 86400;
    const std::vector<TideEvent> ours =
        tideEvents(*station, from, pc::daysFromCivil(s.year + 1, 1, 1) * 86400);
    ASSERT_GT(want.size(), 1400u) << s.what;
    ASSERT_EQ(ours.size(), want.size()) << s.what << " " << s.year;
    std::size_t equal = 0;
    std::int64_t worstTime = 0;
    double worstFeet = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      const TideEvent& a = ours[i];
      const TideEvent& b = want[i];
      EXPECT_EQ(a.high, b.high) << s.what << " event " << i;
      const std::int64_t dt = std::abs(a.time - b.time);
      const double dh = std::abs(a.heightM - b.heightM) * feetPerMetre;
      EXPECT_LE(dt, 60) << s.what << " event " << i << " at " << b.time;
      EXPECT_LE(dh, 0.03) << s.what << " event " << i << " at " << b.time;
      equal += dt == 0;
      worstTime = std::max(worstTime, dt);
      worstFeet = std::max(worstFeet, dh);
    }
    std::printf("| %s | %d | %zu | %zu | %lld min | %.4f ft |\n", s.what, s.year, want.size(),
                equal, static_cast<long long>(worstTime / 60), worstFeet);
  }
}

}  // namespace
}  // namespace qb::tides
