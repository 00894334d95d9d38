#include "astro/private/phase.h"

#include <cmath>

#include "astro/private/angles.h"
#include "astro/private/moon.h"
#include "astro/private/sun.h"

namespace qb::astro {

double moonElongation(double moonLongitude, double moonLatitude, double sunLongitude) {
  return std::acos(std::cos(moonLatitude) * std::cos(moonLongitude - sunLongitude));
}

double moonElongationAt(DayNumber t) {
  const MoonPlace moon = moonPosition(t);
  double moonLongitude = moon.longitude + nutation(t).deltaLongitude;
  reduceRange(moonLongitude, twoPi);
  double sunLongitude = sunPosition(t);
  reduceRange(sunLongitude, twoPi);
  return moonElongation(moonLongitude, moon.latitude, sunLongitude);
}

float illuminationPercentOf(double elongation) {
  return static_cast<float>(elongation / pi * 100.0);
}

float moonIlluminationPercent(DayNumber t) { return illuminationPercentOf(moonElongationAt(t)); }

double illuminatedFractionOf(double elongation) { return (1.0 - std::cos(elongation)) / 2.0; }

float nearnessFromParallax(float horizontalParallaxRad) {
  return static_cast<float>((horizontalParallaxRad - 0.0156) / 0.0023);
}

}  // namespace qb::astro
