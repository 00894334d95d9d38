#pragma once
// The Moon's geocentric ecliptic place and horizontal parallax from the truncated lunar
// series (50 terms in longitude, 45 in latitude, 30 in parallax; moon_terms.h).
#include "astro/private/time_scale.h"

namespace qb::astro {

struct MoonPlace {
  double longitude;           // radians, [0, 2 pi), of the mean equinox (no nutation)
  double latitude;            // radians
  double horizontalParallax;  // radians, about 0.0157 (apogee) to 0.0179 (perigee)
};

// Stateless: every call sums all three series. The apparent longitude is longitude +
// nutation(dayNumber).deltaLongitude.
MoonPlace moonPosition(DayNumber dayNumber);

}  // namespace qb::astro
