#include "tides/station_choice.h"

#include <cmath>

namespace qb::tides {

const Station* findStation(std::string_view id) {
  for (const Station& s : stations())
    if (s.id == id) return &s;
  return nullptr;
}

double distanceKm(double latitudeDeg, double longitudeDeg, const Station& station) {
  constexpr double radiansPerDegree = 3.141592653589793 / 180.0;
  constexpr double earthRadiusKm = 6371.0088;  // the mean radius
  const double lat1 = latitudeDeg * radiansPerDegree, lat2 = station.latitudeDeg * radiansPerDegree;
  const double halfDLat = (lat2 - lat1) / 2;
  const double halfDLon = (station.longitudeDeg - longitudeDeg) * radiansPerDegree / 2;
  const double a = std::sin(halfDLat) * std::sin(halfDLat) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(halfDLon) * std::sin(halfDLon);
  return 2 * earthRadiusKm * std::asin(std::sqrt(a));
}

NearestStation nearestStation(double latitudeDeg, double longitudeDeg) {
  NearestStation best{nullptr, INFINITY};
  for (const Station& s : stations()) {
    const double d = distanceKm(latitudeDeg, longitudeDeg, s);
    if (d < best.distanceKm) best = {&s, d};
  }
  return best;
}

}  // namespace qb::tides
