#include "places/dialogs/current_place.h"

#include "state/app_state.h"

namespace qb {

PlaceSelection currentSelection() {
  const AppState& s = app();
  return {s.regionIndex, s.areaIndex, s.placeIndex};
}

void resolveCurrentPlace(const PlaceDatabase& places) {
  AppState& s = app();
  const ResolvedPlace resolved = resolvePlace(places, currentSelection(), s.specialPlaces);
  s.areaName = resolved.areaName;
  s.placeName = resolved.place.name;
  s.latitude = resolved.place.latitude;
  s.longitude = resolved.place.longitude;
  s.timeZone = resolved.place.timeZone;
}

void selectCurrentPlace(const PlaceDatabase& places, const PlaceSelection& selection) {
  AppState& s = app();
  s.regionIndex = static_cast<std::int16_t>(selection.region);
  s.areaIndex = static_cast<std::int16_t>(selection.area);
  s.placeIndex = static_cast<std::int16_t>(selection.place);
  resolveCurrentPlace(places);
}

}  // namespace qb
