#pragma once
// The two Moon measures a DayRecord carries besides the rise and set times.
#include "astro/private/time_scale.h"

namespace qb::astro {

// The angle between the Moon and the Sun, radians, 0 (new) to pi (full); unsigned, so a
// waxing and a waning Moon at the same distance from the Sun give the same value.
double moonElongation(double moonLongitude, double moonLatitude, double sunLongitude);

// The elongation at the instant, with the Moon's apparent and the Sun's geometric longitude.
double moonElongationAt(DayNumber dayNumber);

// The elongation at the instant as a percentage of 180 degrees (linear in the angle, not the
// lit fraction of the disc).
float moonIlluminationPercent(DayNumber dayNumber);
float illuminationPercentOf(double elongation);

// The lit fraction of the Moon's disc, 0 (new) to 1 (full), at an elongation: (1 - cos E) / 2.
double illuminatedFractionOf(double elongation);

// (parallax - 0.0156) / 0.0023: about 0 near apogee, about 1 near perigee; not clamped.
float nearnessFromParallax(float horizontalParallaxRad);

}  // namespace qb::astro
