#pragma once
// How often each one-entry cache of the engine computed its value (a miss) rather than
// reusing it, on the calling thread. Only tests read these; they show that a repeated argument
// costs nothing.
#include <cstdint>

namespace qb::astro {

struct CacheCounts {
  std::uint64_t siderealTime = 0;   // greenwichSiderealTime, keyed by the 0h UT day number
  std::uint64_t meanObliquity = 0;  // keyed by the day number
  std::uint64_t nutation = 0;       // keyed by the day number
  std::uint64_t trueObliquity = 0;  // eclipticToEquatorial's sin/cos, keyed by the day number
  std::uint64_t latitude = 0;       // riseSetSiderealTimes' sin/cos of the latitude
};

CacheCounts& cacheCounts();

}  // namespace qb::astro
