#pragma once
// The Sun's ecliptic longitude and the machinery shared with the Moon: mean obliquity,
// nutation and the ecliptic-to-equatorial conversion with the true obliquity. The solar
// theory is mean elements with secular terms, Kepler's equation and five small periodic
// perturbations (the low-precision solar theory of the classic calculator formulae).
#include <optional>

#include "astro/private/time_scale.h"

namespace qb::astro {

// The annual aberration, 20.4 arc seconds, in radians.
inline constexpr double aberrationRad = 9.890199094634533e-05;

// Mean obliquity of the ecliptic, radians.
double meanObliquity(DayNumber dayNumber);

struct Nutation {
  double deltaObliquity;  // radians
  double deltaLongitude;  // radians
};
// Nutation in obliquity and longitude.
Nutation nutation(DayNumber dayNumber);

// An instant with what depends on it alone: its nutation and the sine and cosine of its true
// obliquity, each computed the first time it is asked for and kept in the value, so that an
// evaluation of a body at the instant computes them once.
class Instant {
 public:
  explicit Instant(DayNumber dayNumber) : dayNumber_(dayNumber) {}
  DayNumber dayNumber() const { return dayNumber_; }
  const Nutation& nutation();
  double sinTrueObliquity() { return trueObliquity().sin; }
  double cosTrueObliquity() { return trueObliquity().cos; }

 private:
  struct SineCosine {
    double sin, cos;
  };
  const SineCosine& trueObliquity();

  DayNumber dayNumber_;
  std::optional<Nutation> nutation_;
  std::optional<SineCosine> trueObliquity_;
};

struct Equatorial {
  double rightAscension;  // radians, [0, 2 pi)
  double declination;     // radians, [-pi/2, pi/2]
};
// Converts an ecliptic place of the instant with its true obliquity.
Equatorial eclipticToEquatorial(Instant& instant, double eclipticLatitude,
                                double eclipticLongitude);

struct KeplerSolution {
  double trueAnomaly;       // radians
  double eccentricAnomaly;  // radians
};
// Newton iteration to 1e-6 rad. Meant for small eccentricities such as the Sun's (a few
// steps); it gives up after 100 steps so that no input can hang it.
KeplerSolution solveKepler(double meanAnomaly, double eccentricity);

// The Sun's geometric ecliptic longitude (no nutation, no aberration), [0, 2 pi). The
// apparent longitude for rising and setting is this + deltaLongitude - aberrationRad; the
// Sun's ecliptic latitude is taken as 0.
double sunPosition(DayNumber dayNumber);

}  // namespace qb::astro
