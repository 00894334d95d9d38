#include "astro/private/sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/private/angles.h"

namespace qb::astro {
namespace {

constexpr double degreesPerRad = 180.0 / pi;
constexpr double arcsecPerRad = degreesPerRad * 3600.0;

// The apparent place the rise and set search uses.
Equatorial apparentSun(DayNumber t) {
  Instant instant(t);
  const double longitude = sunPosition(t) + instant.nutation().deltaLongitude - aberrationRad;
  return eclipticToEquatorial(instant, 0.0, longitude);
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
  Instant instant(t);
  const Equatorial pole = eclipticToEquatorial(instant, pi / 2, 0.0);
  EXPECT_NEAR(pole.declination, pi / 2 - e, 1e-9);
  EXPECT_NEAR(pole.rightAscension, 1.5 * pi, 1e-9);
  // Equinoxes and solstices of the ecliptic; cos l = 0 is covered.
  struct Case {
    double longitude, rightAscension, declination;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0}, {pi / 2, pi / 2, e}, {pi, pi, 0.0}, {1.5 * pi, 1.5 * pi, -e}};
  for (const Case& c : cases) {
    const Equatorial place = eclipticToEquatorial(instant, 0.0, c.longitude);
    EXPECT_NEAR(place.rightAscension, c.rightAscension, 1e-9) << c.longitude;
    EXPECT_NEAR(place.declination, c.declination, 1e-9) << c.longitude;
    EXPECT_GE(place.rightAscension, 0.0);
    EXPECT_LT(place.rightAscension, twoPi);
  }
}

// An instant keeps what it computed: asked again, or after another instant was asked, it gives
// the values of its own day number, those the plain functions give.
TEST(Instant, KeepsItsOwnNutationAndObliquity) {
  Instant jan(34333.5), jul(34514.5);
  const Equatorial first = eclipticToEquatorial(jan, 0.1, 2.0);
  EXPECT_NE(eclipticToEquatorial(jul, 0.1, 2.0).declination, first.declination);
  EXPECT_EQ(eclipticToEquatorial(jan, 0.1, 2.0).declination, first.declination);
  EXPECT_EQ(eclipticToEquatorial(jan, 0.1, 2.0).rightAscension, first.rightAscension);
  for (Instant* instant : {&jan, &jul}) {
    const DayNumber t = instant->dayNumber();
    EXPECT_EQ(instant->nutation().deltaLongitude, nutation(t).deltaLongitude) << t;
    EXPECT_EQ(instant->nutation().deltaObliquity, nutation(t).deltaObliquity) << t;
    const double e = meanObliquity(t) + nutation(t).deltaObliquity;
    EXPECT_EQ(instant->sinTrueObliquity(), std::sin(e)) << t;
    EXPECT_EQ(instant->cosTrueObliquity(), std::cos(e)) << t;
  }
}

}  // namespace
}  // namespace qb::astro
