#include "astro/private/sun.h"

#include <cmath>

#include "astro/private/angles.h"

namespace qb::astro {

namespace {

Nutation computeNutation(DayNumber dayNumber) {
  const double t = julianCenturies(dayNumber);
  const double t2 = t * t;
  const double l = 279.697 + 0.000303 * t2 + 360.0 * frac(100.0021358 * t);
  const double lm = 270.434 - 0.001133 * t2 + 360.0 * frac(1336.855231 * t);
  const double m = radiansFromDegrees(358.476 - 0.00015 * t2 + 360.0 * frac(99.99736056 * t));
  const double mm = radiansFromDegrees(296.105 + 0.009192 * t2 + 360.0 * frac(1325.552359 * t));
  const double n = radiansFromDegrees(259.183 + 0.002078 * t2 - 360.0 * frac(5.372616667 * t));
  const double l2 = 2.0 * radiansFromDegrees(l);
  const double lm2 = 2.0 * radiansFromDegrees(lm);
  const double n2 = 2.0 * n;

  double longitudeArcsec = (-17.2327 - 0.01737 * t) * std::sin(n);
  longitudeArcsec += (-1.2729 - 0.00013 * t) * std::sin(l2);
  longitudeArcsec += 0.2088 * std::sin(n2);
  longitudeArcsec += -0.2037 * std::sin(lm2);
  longitudeArcsec += (0.1261 - 0.00031 * t) * std::sin(m);
  longitudeArcsec += 0.0675 * std::sin(mm);
  longitudeArcsec += -(0.0497 - 0.00012 * t) * std::sin(l2 + m);
  longitudeArcsec += -0.0342 * std::sin(lm2 - n);
  longitudeArcsec += -0.0261 * std::sin(lm2 + mm);
  longitudeArcsec += 0.0214 * std::sin(l2 - m);
  longitudeArcsec += -0.0149 * std::sin(l2 - lm2 + mm);
  longitudeArcsec += 0.0124 * std::sin(l2 - n);
  longitudeArcsec += 0.0114 * std::sin(lm2 - mm);

  double obliquityArcsec = (9.21 + 0.00091 * t) * std::cos(n);
  obliquityArcsec += (0.5522 - 0.00029 * t) * std::cos(l2);
  obliquityArcsec += -0.0904 * std::cos(n2);
  obliquityArcsec += 0.0884 * std::cos(lm2);
  obliquityArcsec += 0.0216 * std::cos(l2 + m);
  obliquityArcsec += 0.0183 * std::cos(lm2 - n);
  obliquityArcsec += 0.0113 * std::cos(lm2 + mm);
  obliquityArcsec += -0.0093 * std::cos(l2 - m);
  obliquityArcsec += -0.0066 * std::cos(l2 - n);

  return {radiansFromDegrees(obliquityArcsec / 3600.0),
          radiansFromDegrees(longitudeArcsec / 3600.0)};
}

}  // namespace

double meanObliquity(DayNumber dayNumber) {
  const double t = julianCenturies(dayNumber);
  const double degrees = 23.45229444 - ((-0.00181 * t + 0.0059) * t + 46.845) * t / 3600.0;
  return radiansFromDegrees(degrees);
}

Nutation nutation(DayNumber dayNumber) { return computeNutation(dayNumber); }

const Nutation& Instant::nutation() {
  if (!nutation_) nutation_ = computeNutation(dayNumber_);
  return *nutation_;
}

const Instant::SineCosine& Instant::trueObliquity() {
  if (!trueObliquity_) {
    const double e = meanObliquity(dayNumber_) + nutation().deltaObliquity;
    trueObliquity_ = SineCosine{std::sin(e), std::cos(e)};
  }
  return *trueObliquity_;
}

Equatorial eclipticToEquatorial(Instant& instant, double eclipticLatitude,
                                double eclipticLongitude) {
  const double sinE = instant.sinTrueObliquity();
  const double cosE = instant.cosTrueObliquity();
  const double sb = std::sin(eclipticLatitude);
  double cb = std::cos(eclipticLatitude);
  if (std::fabs(cb) < 1e-20) cb = 1e-20;  // keeps tan b finite at the ecliptic poles
  const double tb = sb / cb;
  const double sl = std::sin(eclipticLongitude);
  Equatorial place;
  place.declination = std::asin(sb * cosE + cb * sinE * sl);
  place.rightAscension = std::atan2(sl * cosE - tb * sinE, std::cos(eclipticLongitude));
  reduceRange(place.rightAscension, twoPi);
  return place;
}

KeplerSolution solveKepler(double meanAnomaly, double eccentricity) {
  const double m = meanAnomaly - twoPi * std::trunc(meanAnomaly / twoPi);
  double e = m;
  for (int step = 0; step < 100; ++step) {
    const double d = e - eccentricity * std::sin(e) - m;
    if (std::fabs(d) < 1e-6) break;
    e -= d / (1.0 - eccentricity * std::cos(e));
  }
  const double trueAnomaly =
      2.0 * std::atan(std::sqrt((1.0 + eccentricity) / (1.0 - eccentricity)) * std::tan(e / 2.0));
  return {trueAnomaly, e};
}

double sunPosition(DayNumber dayNumber) {
  const double t = julianCenturies(dayNumber);
  const double t2 = t * t;
  const double l = 279.69668 + 0.0003025 * t2 + 360.0 * frac(100.0021359 * t);
  const double m = 358.47583 - (0.00015 + 0.0000033 * t) * t2 + 360.0 * frac(99.99736042 * t);
  const double e = 0.016751 - 0.0000418 * t - 0.000000126 * t2;
  const double trueAnomaly = solveKepler(radiansFromDegrees(m), e).trueAnomaly;

  const double a1 = radiansFromDegrees(153.23 + 360.0 * frac(62.55209472 * t));
  const double a2 = radiansFromDegrees(216.57 + 360.0 * frac(125.1041894 * t));
  const double a3 = radiansFromDegrees(312.69 + 360.0 * frac(91.56766028 * t));
  const double a4 = radiansFromDegrees(350.74 - 0.00144 * t2 + 360.0 * frac(1236.853095 * t));
  const double a5 = radiansFromDegrees(231.19 + 20.2 * t);
  const double correction = 0.00134 * std::cos(a1) + 0.00154 * std::cos(a2) + 0.002 * std::cos(a3) +
                            0.00179 * std::sin(a4) + 0.00178 * std::sin(a5);

  double longitude = radiansFromDegrees(l - m + correction) + trueAnomaly;
  reduceRange(longitude, twoPi);
  return longitude;
}

}  // namespace qb::astro
