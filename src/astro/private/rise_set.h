#pragma once
// Rising and setting of the Sun or the Moon on one local date, by iteration in sidereal time:
// from the body's apparent place and a horizon correction, the local sidereal times at which
// it crosses the horizon; their distance from local noon in solar hours is the next estimate,
// at which the place is evaluated again, until two estimates agree within 15 seconds (at most
// five estimates). Only times inside the local date are kept, and a date without moonrise (or
// moonset) shows as a search that does not settle there: a normal outcome, reported in the
// flags.
#include <cmath>
#include <cstdint>

#include "astro/private/time_scale.h"
#include "astro/working_indicator.h"

namespace qb::astro {

enum class BodyKind : std::int16_t { sun = 8, moon = 9 };

// Bits of BodyEvents::flags.
namespace eventFlags {
inline constexpr std::uint16_t riseNotFound = 0x1;    // no convergence within five estimates
inline constexpr std::uint16_t riseOutsideDay = 0x2;  // Sun only; the time still stands
inline constexpr std::uint16_t setNotFound = 0x4;
inline constexpr std::uint16_t setOutsideDay = 0x8;
inline constexpr std::uint16_t neverRises = 0x40;  // stays below the horizon
inline constexpr std::uint16_t neverSets = 0x100;  // stays above (or a pole: degenerate)
}  // namespace eventFlags

enum class RiseSetStatus : std::int16_t {
  risesAndSets = 0,
  neverRises = 1,
  neverSets = -1,
  degenerate = 2
};

// The depression of the body's centre at rising and setting for the Sun, 50 arc minutes.
inline constexpr double horizonShiftRad = 0.01454441043328608;
inline constexpr double moonRadiusEarthRadii = 0.27249;
inline constexpr double solarPerSiderealHour = 0.9972695677;
inline constexpr double siderealDayHours = 23.9344696248;

// A north-positive latitude as the horizon crossings use it: its sine and cosine, computed
// once for a place.
struct Latitude {
  double sin = 0.0, cos = 1.0;
  Latitude() = default;
  // A latitude is its angle in radians, so that one converts to the other.
  Latitude(double radians) : sin(std::sin(radians)), cos(std::cos(radians)) {}  // NOLINT
};

// Local sidereal times (hours, [0, 24)) at which a body at right ascension and declination
// (radians) crosses the horizon depressed by shift (radians), at a latitude. Writes the times
// only when the status is risesAndSets; otherwise they keep their values.
RiseSetStatus riseSetSiderealTimes(double rightAscension, double declination,
                                   const Latitude& latitude, double shift, double& lstRise,
                                   double& lstSet);

// A local date's clock, in hours from the search's local noon (12:00 in zoneHours): where the
// date's 00:00 and the next date's 00:00 fall, and on a date whose clock changes, when it
// changes and how many hours the clock reads more than zoneHours before and after. The
// defaults are a date of 24 hours whose clock reads zoneHours throughout.
struct DayClock {
  double start = -12.0;
  double end = 12.0;
  double change = 12.0;
  int before = 0;
  int after = 0;

  bool contains(double fromNoon) const { return start <= fromNoon && fromNoon < end; }
  int offset(double fromNoon) const { return fromNoon < change ? before : after; }
  // The clock hours of an instant given in hours from noon.
  double read(double fromNoon) const { return 12.0 + fromNoon + offset(fromNoon); }
  // How far the clock reading runs ahead of the real hours since the date's 00:00.
  int ahead(double fromNoon) const { return 12 + offset(fromNoon) + static_cast<int>(start); }
  // The same at the date's end, which the no-setting sentinel 24.0 stands for.
  int aheadAtEnd() const { return 24 - static_cast<int>(end - start); }
};

// What a search is about: one body, one place, one local date.
struct SearchContext {
  BodyKind body = BodyKind::sun;
  Latitude latitude;              // north-positive
  double eastLongitudeRad = 0.0;  // east-positive
  double zoneHours = 5.0;         // hours west, one less in daylight-saving time
  // Placed so that startOfDay(reference - zoneHours / 24) is 0h UT of the local date.
  DayNumber reference = 0.0;
  DayClock clock;
  // Toggled twice per estimate; nullptr: none.
  const WorkingIndicator* working = nullptr;
};

struct BodyEvents {
  // Local clock hours, by the clock in force at the event. A search that does not settle on
  // an event inside the date, or a body that never rises or never sets at noon of the date
  // (or a place at a pole), leaves the sentinels: rise 0.0, set 24.0. A search that meets a
  // never-rises or never-sets place part way stops at the estimate it had: that time stands,
  // and the flags hold only neverRises or neverSets.
  double rise = 0.0;
  double set = 24.0;
  // How far each reading runs ahead of the real hours since the date's 00:00 (DayClock).
  int riseAhead = 0;
  int setAhead = 0;
  std::uint16_t flags = 0;
  // The Moon's horizontal parallax (radians) at the last evaluation of the searches from
  // noon; 0 for the Sun.
  float lastParallax = 0.0f;
};

// Finds the rising and setting of the context's body on its date. Each search starts at noon
// and looks twelve hours either way; one that does not settle on a time inside the date (an
// event in the first or last minutes of the date, where the estimates fold across midnight;
// one outside a 24-hour day on the date of a clock change) is tried again from each end of
// the date. At most one noon evaluation and ten estimates, plus for each search tried again
// two evaluations and ten estimates; calls the "Working" indicator twice per estimate.
BodyEvents findBodyEvents(const SearchContext& context);

}  // namespace qb::astro
