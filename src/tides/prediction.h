#pragma once
// Tide predictions from a station's harmonic constants, as NOAA makes them: the height above
// mean lower low water
//   h(t) = Z0 + sum of f * A * cos(speed * t + (V0 + u) - kappa)
// with t the hours since the start of the instant's UTC calendar year and f, V0 + u that year's
// (constituents.h), and the high and low waters as the curve's highest and lowest points. A
// subordinate station's high and low waters are its reference station's, moved by its time
// offsets and scaled by its height ratios (or shifted by its height differences).
//
// Times are seconds since 1970-01-01 00:00 UTC; heights metres above MLLW.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tides/stations.h"

namespace qb::tides {

struct TideEvent {
  std::int64_t time;  // on the minute: the extreme's instant to the nearest minute
  bool high;          // a high water, else a low water
  double heightM;     // at the extreme itself
};

// The height at an instant of a reference station.
double tideHeight(const Station& reference, std::int64_t time);

// The high and low waters whose (rounded) times lie in [from, to), in order of time. Every
// extreme of the curve counts, however small the swing that leads to it.
std::vector<TideEvent> tideEvents(const Station& station, std::int64_t from, std::int64_t to);

// The tide's state at an instant, read off the high and low waters around it.
enum class TideState { rising, falling, high, low };

// High or low within an hour of a high or low water (the nearer one), else rising towards a
// high water or falling towards a low water. Nothing when the events do not reach past the
// instant on both sides.
std::optional<TideState> tideStateAt(std::span<const TideEvent> events, std::int64_t time);

}  // namespace qb::tides
