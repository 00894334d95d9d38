#pragma once
// Which station's tides a place gets: the nearest of the whole table, whatever its state, and
// only within a short distance, since the tide changes within a few miles of shore.
#include <optional>
#include <string_view>

#include "tides/stations.h"

namespace qb::tides {

inline constexpr double maxStationDistanceKm = 10.0;

// The station of an ID, or nullptr.
const Station* findStation(std::string_view id);

// Kilometres between two positions on the Earth's mean sphere (degrees north and east).
double distanceKm(double latitudeDeg, double longitudeDeg, const Station& station);

struct NearestStation {
  const Station* station;
  double distanceKm;
};

// The station nearest the position (degrees north and east), however far.
NearestStation nearestStation(double latitudeDeg, double longitudeDeg);

}  // namespace qb::tides
