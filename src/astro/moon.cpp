#include "astro/moon.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/moon_terms.h"

namespace qb::astro {

namespace {

// The fundamental arguments in radians and the eccentricity factors of one instant.
struct Arguments {
  double d, m, mm, f;
  double e, e2;
};

// Adds coefficient * E^|m| * trig(argument) over a table to sum, in table order.
template <std::size_t N, class Trig>
double sumSeries(double sum, const std::array<MoonTerm, N>& terms, const Arguments& a, Trig trig) {
  for (const MoonTerm& term : terms) {
    double value =
        term.coefficientDeg * trig(term.d * a.d + term.m * a.m + term.mm * a.mm + term.f * a.f);
    if (term.m == 1 || term.m == -1) value *= a.e;
    if (term.m == 2 || term.m == -2) value *= a.e2;
    sum += value;
  }
  return sum;
}

}  // namespace

MoonPlace moonPosition(DayNumber t) {
  const double c = julianCenturies(t);
  const double c2 = c * c;
  double lm = 270.434164 + 360.0 * frac(t / 27.32158213) - (0.001133 - 0.0000019 * c) * c2;
  double m = 358.475833 + 360.0 * frac(t / 365.2596407) - (0.00015 + 0.0000033 * c) * c2;
  double mm = 296.104608 + 360.0 * frac(t / 27.55455094) + (0.009192 + 0.0000144 * c) * c2;
  double d = 350.737486 + 360.0 * frac(t / 29.53058868) - (0.001436 - 0.0000019 * c) * c2;
  double f = 11.250889 + 360.0 * frac(t / 27.21222039) - (0.003211 + 0.0000003 * c) * c2;
  const double n = 259.183275 - 360.0 * frac(t / 6798.363307) + (0.002078 + 0.000022 * c) * c2;

  const double sA = std::sin(radiansFromDegrees(51.2 + 20.2 * c));
  const double sN = std::sin(radiansFromDegrees(n));
  const double sB = 0.003964 * std::sin(radiansFromDegrees(346.56 + (132.87 - 0.0091731 * c) * c));
  const double g = n + 275.05 - 2.3 * c;
  const double sG = std::sin(radiansFromDegrees(g));
  lm += 0.000233 * sA + sB + 0.001964 * sN;
  m -= 0.001778 * sA;
  mm += 0.000817 * sA + sB + 0.002541 * sN;
  f += sB - 0.024691 * sN - 0.004328 * sG;
  d += 0.002011 * sA + sB + 0.001964 * sN;

  const double e = 1.0 - (0.002495 + 0.00000752 * c) * c;
  const Arguments args{radiansFromDegrees(d), radiansFromDegrees(m), radiansFromDegrees(mm),
                       radiansFromDegrees(f), e, e * e};
  const double nRad = radiansFromDegrees(n);
  const double gRad = radiansFromDegrees(g);
  const auto sine = [](double x) { return std::sin(x); };
  const auto cosine = [](double x) { return std::cos(x); };

  MoonPlace place;
  place.longitude = radiansFromDegrees(lm + sumSeries(0.0, moonLongitudeTerms, args, sine));
  reduceRange(place.longitude, twoPi);
  place.latitude = radiansFromDegrees(sumSeries(0.0, moonLatitudeTerms, args, sine)) *
                   (1.0 - 0.0004664 * std::cos(nRad) - 0.0000754 * std::cos(gRad));
  place.horizontalParallax =
      radiansFromDegrees(sumSeries(moonParallaxConstantDeg, moonParallaxTerms, args, cosine));
  return place;
}

}  // namespace qb::astro
