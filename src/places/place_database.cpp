#include "places/place_database.h"

namespace qb {

int regionCount() { return placeDatabase.regionCount(); }
const Region& regionAt(int region) { return placeDatabase.regions[region]; }
const Area& areaAt(int region, int area) { return regionAt(region).areas[area]; }
const StoredPlace& placeAt(int region, int area, int place) {
  return areaAt(region, area).places[place];
}
const char* stateName() { return placeDatabase.stateName; }

bool isSpecialArea(int region, int area) { return area == regionAt(region).areaCount(); }

bool isInsideState(DegMin latitude, DegMin longitude) {
  const StateBounds& b = placeDatabase.bounds;
  return b.latitudeMin <= latitude && latitude <= b.latitudeMax && b.longitudeMin <= longitude &&
         longitude <= b.longitudeMax;
}

void resolveCurrentPlace() {
  AppState& s = app();
  auto select = [&s](const char* areaName, const Place& place) {
    s.areaName = areaName;
    s.placeName = place.name;
    s.latitude = place.latitude;
    s.longitude = place.longitude;
    s.timeZone = place.timeZone;
  };
  if (isSpecialArea(s.regionIndex, s.areaIndex)) {
    select(specialAreaName, s.specialPlaces.slots[s.placeIndex]);
    return;
  }
  const Area& area = areaAt(s.regionIndex, s.areaIndex);
  const StoredPlace& place = area.places[s.placeIndex];
  select(area.name, Place{place.name, place.latitude, place.longitude, area.timeZone});
}

}  // namespace qb
