#include "astro/private/moon.h"

#include <gtest/gtest.h>

#include "astro/private/angles.h"
#include "astro/private/sun.h"

namespace qb::astro {
namespace {

constexpr double degreesPerRad = 180.0 / pi;

TEST(MoonPosition, KnownInstants) {
  struct Case {
    DayNumber t;
    double longitudeDeg, latitudeDeg, parallaxDeg, parallaxRad;
  };
  const Case cases[] = {
      {34333.5, 138.2687, -5.0152, 0.97197, 0.016964},  // 1994 January 1, 0h UT
      {34514.5, 11.0022, 3.4520, 0.90971, 0.015878},    // 1994 July 1, 0h UT
  };
  for (const Case& c : cases) {
    const MoonPlace moon = moonPosition(c.t);
    EXPECT_NEAR(moon.longitude * degreesPerRad, c.longitudeDeg, 0.00005) << c.t;
    EXPECT_NEAR(moon.latitude * degreesPerRad, c.latitudeDeg, 0.00005) << c.t;
    EXPECT_NEAR(moon.horizontalParallax * degreesPerRad, c.parallaxDeg, 0.000005) << c.t;
    EXPECT_NEAR(moon.horizontalParallax, c.parallaxRad, 0.0000005) << c.t;
  }
}

TEST(MoonPosition, ApparentPlaceAtJanuary1) {
  const DayNumber t = 34333.5;
  const MoonPlace moon = moonPosition(t);
  Instant instant(t);
  const Equatorial place =
      eclipticToEquatorial(instant, moon.latitude, moon.longitude + nutation(t).deltaLongitude);
  EXPECT_NEAR(hoursFromRadians(place.rightAscension), 9.2760, 0.00005);
  EXPECT_NEAR(place.declination * degreesPerRad, 10.575, 0.0005);
}

TEST(MoonPosition, ParallaxStaysWithinItsMonthlyRange) {
  double lowest = 1.0, highest = 0.0;
  for (DayNumber t = 34333.5; t < 34333.5 + 365.0; t += 0.25) {
    const MoonPlace moon = moonPosition(t);
    lowest = std::min(lowest, moon.horizontalParallax);
    highest = std::max(highest, moon.horizontalParallax);
    ASSERT_GE(moon.longitude, 0.0);
    ASSERT_LT(moon.longitude, twoPi);
    ASSERT_LT(std::fabs(moon.latitude), radiansFromDegrees(5.4));
  }
  EXPECT_GT(lowest, 0.0156);
  EXPECT_LT(lowest, 0.0159);
  EXPECT_GT(highest, 0.0176);
  EXPECT_LT(highest, 0.0180);
}

}  // namespace
}  // namespace qb::astro
