#include "astro/private/rise_set.h"

#include <gtest/gtest.h>

#include "astro/private/angles.h"

namespace qb::astro {
namespace {

constexpr double minuteHours = 1.0 / 60.0;

int indicatorCalls = 0;
const WorkingIndicator countIndicator = [] { ++indicatorCalls; };

// 44 deg 16 min north, 72 deg 35 min west, zone 5, standard time all year.
SearchContext vermont(BodyKind body, int month, int day) {
  SearchContext c;
  c.body = body;
  c.latitude = radiansFromDegrees(44.0 + 16.0 / 60.0);
  c.eastLongitudeRad = -radiansFromDegrees(72.0 + 35.0 / 60.0);
  c.zoneHours = 5.0;
  c.reference = dayNumberFromDate(month, day, 1994) + 0.6;
  c.working = &countIndicator;
  return c;
}

double clock(int hours, double minutes) { return hours + minutes / 60.0; }

class RiseSetTest : public ::testing::Test {
 protected:
  void SetUp() override { indicatorCalls = 0; }
};

TEST_F(RiseSetTest, VermontJanuaryEvents) {
  // Times are hours:minutes with a tenth of a minute.
  struct Case {
    BodyKind body;
    int day;
    double rise, set;
    std::uint16_t flags;
  };
  const Case cases[] = {
      {BodyKind::sun, 1, clock(7, 26.3), clock(16, 21.8), 0},
      {BodyKind::moon, 1, clock(20, 55.7), clock(9, 26.0), 0},
      {BodyKind::moon, 4, 0.0, clock(10, 53.9), eventFlags::riseNotFound},
      {BodyKind::moon, 18, clock(10, 11.2), 24.0, eventFlags::setNotFound},
      {BodyKind::moon, 19, -1.0, clock(0, 0.1), 0},  // rise not checked
  };
  for (const Case& c : cases) {
    const BodyEvents events = findBodyEvents(vermont(c.body, 1, c.day));
    const char* name = c.body == BodyKind::sun ? "sun" : "moon";
    EXPECT_EQ(events.flags, c.flags) << name << " January " << c.day;
    if (c.rise >= 0.0) {
      EXPECT_NEAR(events.rise, c.rise, 0.05 * minuteHours) << name << " January " << c.day;
    }
    EXPECT_NEAR(events.set, c.set, 0.05 * minuteHours) << name << " January " << c.day;
  }
}

TEST_F(RiseSetTest, SearchCallsIndicatorTwicePerEstimate) {
  findBodyEvents(vermont(BodyKind::sun, 1, 1));
  // Each search makes two to five estimates.
  EXPECT_GE(indicatorCalls, 2 * 2 * 2);
  EXPECT_LE(indicatorCalls, 2 * 2 * 5);
  EXPECT_EQ(indicatorCalls % 2, 0);

  indicatorCalls = 0;
  findBodyEvents(vermont(BodyKind::moon, 4, 1));  // the failed rising takes all five
  EXPECT_GE(indicatorCalls, 2 * 5 + 2 * 2);
}

TEST(RiseSetSiderealTimes, EquatorHourAngleIsQuarterTurnPlusShift) {
  for (double declination : {-0.4, -0.1, 0.0, 0.2, 0.41}) {
    double rise = -1.0, set = -1.0;
    const double ra = 2.0;
    ASSERT_EQ(riseSetSiderealTimes(ra, declination, 0.0, horizonShiftRad, rise, set),
              RiseSetStatus::risesAndSets);
    const double h = hoursFromRadians(pi / 2 + horizonShiftRad);
    EXPECT_NEAR(set, hoursFromRadians(ra) + h, 1e-12) << declination;
    EXPECT_NEAR(rise, hoursFromRadians(ra) - h, 1e-12) << declination;
  }
}

TEST(RiseSetSiderealTimes, StatusesLeaveTimesUntouched) {
  struct Case {
    double declinationDeg, latitudeDeg;
    RiseSetStatus status;
  };
  const Case cases[] = {
      {35.0, 60.0, RiseSetStatus::neverSets},    // above 90 - latitude: circumpolar
      {-35.0, 60.0, RiseSetStatus::neverRises},  // below latitude - 90
      {89.0, 60.0, RiseSetStatus::neverSets},
      {10.0, 90.0, RiseSetStatus::degenerate},  // observer at the pole
      {90.0, 44.0, RiseSetStatus::degenerate},  // body at the pole
      {29.0, 60.0, RiseSetStatus::risesAndSets},
  };
  for (const Case& c : cases) {
    double rise = 99.0, set = 99.0;
    const RiseSetStatus status =
        riseSetSiderealTimes(1.0, radiansFromDegrees(c.declinationDeg),
                             radiansFromDegrees(c.latitudeDeg), horizonShiftRad, rise, set);
    EXPECT_EQ(status, c.status) << c.declinationDeg << " at " << c.latitudeDeg;
    if (status != RiseSetStatus::risesAndSets) {
      EXPECT_EQ(rise, 99.0);
      EXPECT_EQ(set, 99.0);
    } else {
      EXPECT_GE(rise, 0.0);
      EXPECT_LT(set, 24.0);
    }
  }
}

TEST(RiseSetSiderealTimes, ShiftedDeclinationDecidesNeverSets) {
  // At 60 north a declination just under 30 degrees still sets without the shift, but the
  // 50' depression lifts it over the limit.
  double rise = 0.0, set = 0.0;
  const double lat = radiansFromDegrees(60.0);
  const double dec = radiansFromDegrees(29.9);
  EXPECT_EQ(riseSetSiderealTimes(1.0, dec, lat, 0.0, rise, set), RiseSetStatus::risesAndSets);
  EXPECT_EQ(riseSetSiderealTimes(1.0, dec, lat, horizonShiftRad, rise, set),
            RiseSetStatus::neverSets);
}

TEST_F(RiseSetTest, NeverSetsAtNoonMakesNoEstimate) {
  // The midsummer Sun at 70 north.
  SearchContext c = vermont(BodyKind::sun, 6, 21);
  c.latitude = radiansFromDegrees(70.0);
  const BodyEvents events = findBodyEvents(c);
  EXPECT_EQ(events.flags, eventFlags::neverSets);
  EXPECT_EQ(events.rise, 0.0);
  EXPECT_EQ(events.set, 24.0);
  EXPECT_EQ(indicatorCalls, 0);

  c = vermont(BodyKind::sun, 12, 21);
  c.latitude = radiansFromDegrees(70.0);
  EXPECT_EQ(findBodyEvents(c).flags, eventFlags::neverRises);
}

}  // namespace
}  // namespace qb::astro
