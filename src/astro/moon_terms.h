#pragma once
// The periodic terms of the truncated lunar series (the series of Astronomical Formulae for
// Calculators), as data. Each term is a coefficient in degrees times the sine (longitude,
// latitude) or cosine (parallax) of d*D + m*M + mm*Mm + f*F; a term with M once is also
// multiplied by the eccentricity factor E, one with M twice by E squared. The tables are in
// the order of summation.
#include <array>
#include <cstdint>

namespace qb::astro {

struct MoonTerm {
  double coefficientDeg;
  std::int8_t d;   // mean elongation
  std::int8_t m;   // Sun's mean anomaly
  std::int8_t mm;  // Moon's mean anomaly
  std::int8_t f;   // argument of latitude
};

extern const std::array<MoonTerm, 50> moonLongitudeTerms;  // sine terms
extern const std::array<MoonTerm, 45> moonLatitudeTerms;   // sine terms
extern const std::array<MoonTerm, 30> moonParallaxTerms;   // cosine terms, after the constant
inline constexpr double moonParallaxConstantDeg = 0.950724;

}  // namespace qb::astro
