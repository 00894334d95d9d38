#include "astro/sun.h"

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "astro/cache_counts.h"

namespace qb::astro {
namespace {

constexpr double degreesPerRad = 180.0 / pi;
constexpr double arcsecPerRad = degreesPerRad * 3600.0;

// The apparent place the rise and set search uses.
Equatorial apparentSun(DayNumber t) {
  const double longitude = sunPosition(t) + nutation(t).deltaLongitude - aberrationRad;
  return eclipticToEquatorial(t, 0.0, longitude);
}

TEST(SunPosition, KnownInstants) {
  struct Case {
    DayNumber t;
    double longitudeDeg, rightAscensionHours, declinationDeg;
  };
  const Case cases[] = {
      {34333.5, 280.3369, 18.7495, -23.0362},  // 1994 January 1, 0h UT
      {34514.5, 98.9478, 6.6491, 23.1365},     // 1994 July 1, 0h UT
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(sunPosition(c.t) * degreesPerRad, c.longitudeDeg, 0.00005) << c.t;
    const Equatorial place = apparentSun(c.t);
    EXPECT_NEAR(hoursFromRadians(place.rightAscension), c.rightAscensionHours, 0.00005) << c.t;
    EXPECT_NEAR(place.declination * degreesPerRad, c.declinationDeg, 0.00005) << c.t;
  }
}

TEST(SunPosition, NutationAndObliquityAtJanuary1) {
  const Nutation n = nutation(34333.5);
  EXPECT_NEAR(n.deltaLongitude * arcsecPerRad, 15.87, 0.005);
  EXPECT_NEAR(n.deltaObliquity * arcsecPerRad, -4.91, 0.005);
  EXPECT_NEAR(meanObliquity(34333.5) * degreesPerRad, 23.44006, 0.000005);
}

TEST(SolveKepler, SunLikeEccentricity) {
  const KeplerSolution s = solveKepler(1.0, 0.0167);
  EXPECT_NEAR(s.trueAnomaly, 1.028422, 0.0000005);
  EXPECT_NEAR(s.eccentricAnomaly, 1.014179, 0.0000005);
  // Whole revolutions of the mean anomaly are removed first.
  EXPECT_NEAR(solveKepler(1.0 + 2.0 * twoPi, 0.0167).eccentricAnomaly, s.eccentricAnomaly, 1e-9);
  EXPECT_DOUBLE_EQ(solveKepler(0.7, 0.0).trueAnomaly, 0.7);
}

TEST(SolveKepler, ReturnsForAnyEccentricityBelowOne) {
  for (double e : {0.5, 0.9, 0.99, 0.999}) {
    for (double m = -7.0; m < 7.0; m += 0.37) {
      const KeplerSolution s = solveKepler(m, e);
      EXPECT_TRUE(std::isfinite(s.eccentricAnomaly)) << m << " " << e;
    }
  }
}

TEST(EclipticToEquatorial, PolesAndQuadrants) {
  const DayNumber t = 34333.5;
  const double e = meanObliquity(t) + nutation(t).deltaObliquity;
  // The ecliptic pole lies at right ascension 18h and declination 90 - e.
  const Equatorial pole = eclipticToEquatorial(t, pi / 2, 0.0);
  EXPECT_NEAR(pole.declination, pi / 2 - e, 1e-9);
  EXPECT_NEAR(pole.rightAscension, 1.5 * pi, 1e-9);
  // Equinoxes and solstices of the ecliptic; cos l = 0 is covered.
  struct Case {
    double longitude, rightAscension, declination;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0}, {pi / 2, pi / 2, e}, {pi, pi, 0.0}, {1.5 * pi, 1.5 * pi, -e}};
  for (const Case& c : cases) {
    const Equatorial place = eclipticToEquatorial(t, 0.0, c.longitude);
    EXPECT_NEAR(place.rightAscension, c.rightAscension, 1e-9) << c.longitude;
    EXPECT_NEAR(place.declination, c.declination, 1e-9) << c.longitude;
    EXPECT_GE(place.rightAscension, 0.0);
    EXPECT_LT(place.rightAscension, twoPi);
  }
}

TEST(SunCaches, SameInstantReusesDifferentInstantRecomputes) {
  const Nutation jan = nutation(34333.5);
  const double janObliquity = meanObliquity(34333.5);
  eclipticToEquatorial(34333.5, 0.0, 1.0);
  const CacheCounts before = cacheCounts();

  // One body evaluation asks for the nutation twice at one instant: computed once.
  const Nutation again = nutation(34333.5);
  const Equatorial place = eclipticToEquatorial(34333.5, 0.1, 2.0);
  EXPECT_EQ(again.deltaLongitude, jan.deltaLongitude);
  EXPECT_EQ(again.deltaObliquity, jan.deltaObliquity);
  EXPECT_EQ(meanObliquity(34333.5), janObliquity);
  EXPECT_EQ(cacheCounts().nutation, before.nutation);
  EXPECT_EQ(cacheCounts().meanObliquity, before.meanObliquity);
  EXPECT_EQ(cacheCounts().trueObliquity, before.trueObliquity);

  // Another instant in between, then the first again: fresh values each time, never stale.
  const Nutation jul = nutation(34514.5);
  EXPECT_NE(jul.deltaLongitude, jan.deltaLongitude);
  EXPECT_NE(meanObliquity(34514.5), janObliquity);
  const Equatorial julPlace = eclipticToEquatorial(34514.5, 0.1, 2.0);
  EXPECT_NE(julPlace.declination, place.declination);
  EXPECT_EQ(nutation(34333.5).deltaLongitude, jan.deltaLongitude);
  EXPECT_EQ(eclipticToEquatorial(34333.5, 0.1, 2.0).declination, place.declination);
  EXPECT_EQ(cacheCounts().nutation, before.nutation + 2);
}

}  // namespace
}  // namespace qb::astro
