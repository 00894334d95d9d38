#include "batch/private/peak_tides.h"

#include "tides/station_choice.h"

namespace qb::batch {

PeakTides::PeakTides(const Place& place, const Edition& edition, std::int64_t from,
                     std::int64_t to) {
  if (edition.code == "vt") return;
  const tides::NearestStation nearest =
      tides::nearestStation(degMinToDegrees(place.latitude), -degMinToDegrees(place.longitude));
  if (nearest.distanceKm > tides::maxStationDistanceKm) return;
  events_ = tides::tideEvents(*nearest.station, from - 86400, to + 86400);
}

std::optional<std::string> PeakTides::stateAt(std::int64_t time) const {
  const std::optional<tides::TideState> state = tides::tideStateAt(events_, time);
  if (!state) return std::nullopt;
  switch (*state) {
    case tides::TideState::rising:
      return "rising";
    case tides::TideState::falling:
      return "falling";
    case tides::TideState::high:
      return "high";
    case tides::TideState::low:
      return "low";
  }
  return std::nullopt;
}

}  // namespace qb::batch
