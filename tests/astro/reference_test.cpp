// The engine against an independent modern ephemeris (reference/README.md): every row of
// the normalised table, with the count, RMS and largest difference of each event printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/day_events.h"
#include "pc/dos_time.h"

namespace qb {
namespace {

struct Stats {
  const char* name;
  double toleranceMin;
  int count = 0, atMidnight = 0;
  double sumSquares = 0.0, maxMin = 0.0;

  // Both sides must agree on whether the event happens on the date, except when it falls
  // within the tolerance of midnight, where either side may place it on the next date.
  void add(double ours, double reference, bool isRise, const std::string& where) {
    const double none = isRise ? 0.0 : 24.0;
    if ((ours == none) != (reference == none)) {
      const double found = ours == none ? reference : ours;
      const double fromMidnightMin = std::min(found, 24.0 - found) * 60.0;
      EXPECT_LT(fromMidnightMin, toleranceMin)
          << name << " " << where << ": ours " << ours << ", reference " << reference;
      ++atMidnight;
      return;
    }
    if (ours == none) return;
    const double diffMin = std::fabs(ours - reference) * 60.0;
    EXPECT_LT(diffMin, toleranceMin)
        << name << " " << where << ": ours " << ours << ", reference " << reference;
    ++count;
    sumSquares += diffMin * diffMin;
    maxMin = std::max(maxMin, diffMin);
  }
  void print() const {
    std::printf("%-9s %4d events, RMS %.2f min, max %.2f min, %d at midnight\n", name, count,
                std::sqrt(sumSquares / count), maxMin, atMidnight);
  }
};

TEST(OutsideReference, RiseAndSetWithinAFewMinutes) {
  std::ifstream table(QB_SOURCE_DIR "/tests/astro/reference/rise_set_1994.tsv");
  ASSERT_TRUE(table) << "reference table missing";
  const pc::TimeZoneSetting standardTime = pc::parseTimeZone("EST5");  // the table's times
  // The Moon's horizon of the engine lies about 16' below the usual one (its 50' shift
  // counts the Sun's semidiameter too), which moves moonrise and moonset by a minute or two.
  Stats stats[4] = {{"sunrise", 1.0}, {"sunset", 1.0}, {"moonrise", 3.0}, {"moonset", 3.0}};
  int rows = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int latitude = 0, longitude = 0, zone = 0, year = 0, month = 0, day = 0;
    char dash = 0;
    double reference[4];
    in >> latitude >> longitude >> zone >> year >> dash >> month >> dash >> day;
    for (double& r : reference) in >> r;
    ASSERT_TRUE(in) << line;
    const Observer observer{static_cast<DegMin>(latitude), static_cast<DegMin>(longitude),
                            static_cast<std::int16_t>(zone)};
    const DayRecord r = computeDayRecord(observer, {year, month, day}, standardTime);
    const double ours[4] = {r.sunRise, r.sunSet, r.moonRise, r.moonSet};
    for (int i = 0; i < 4; ++i) stats[i].add(ours[i], reference[i], i % 2 == 0, line.substr(0, 20));
    ++rows;
  }
  EXPECT_GT(rows, 1000);
  for (const Stats& s : stats) s.print();
}

}  // namespace
}  // namespace qb
