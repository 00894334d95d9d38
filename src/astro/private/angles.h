#pragma once
// The engine's angle conventions: radians inside, coefficients written in degrees (or arc
// seconds) and converted where they are used, hours for sidereal and clock times.
#include <cmath>

namespace qb::astro {

inline constexpr double pi = 3.141592653589793;
inline constexpr double twoPi = 6.283185307179586;
inline constexpr double degreesPerRadian = 180.0 / pi;

// Multiplies by pi, then divides by 180, the order the coefficients were tuned with.
inline double radiansFromDegrees(double degrees) { return degrees * pi / 180.0; }
inline double hoursFromRadians(double radians) { return radians * degreesPerRadian / 15.0; }

// x - trunc(x): the fraction of a revolution count in the mean-argument formulae.
inline double frac(double x) { return x - std::trunc(x); }

}  // namespace qb::astro
