#include "places/place_database.h"

namespace qb {

int regionCount() { return placeDatabase.regionCount; }
const Region& regionAt(int region) { return placeDatabase.regions[region]; }
const Area& areaAt(int region, int area) { return regionAt(region).areas[area]; }
const StoredPlace& placeAt(int region, int area, int place) {
  return areaAt(region, area).places[place];
}
const char* stateName() { return placeDatabase.stateName; }

bool isSpecialArea(int region, int area) { return area == regionAt(region).areaCount; }

bool isInsideState(DegMin latitude, DegMin longitude) {
  const StateBounds& b = placeDatabase.bounds;
  return b.latitudeMin <= latitude && latitude <= b.latitudeMax && b.longitudeMin <= longitude &&
         longitude <= b.longitudeMax;
}

void resolveCurrentPlace() {
  AppState& s = app();
  if (isSpecialArea(s.regionIndex, s.areaIndex)) {
    const SpecialPlace& place = s.specialPlaces.slots[s.placeIndex];
    s.areaName = specialAreaName;
    s.placeName = place.name;
    s.latitude = place.latitude;
    s.longitude = place.longitude;
    s.timeZone = place.timeZone;
    return;
  }
  const Area& area = areaAt(s.regionIndex, s.areaIndex);
  const StoredPlace& place = area.places[s.placeIndex];
  s.areaName = area.name;
  s.placeName = place.name;
  s.latitude = place.latitude;
  s.longitude = place.longitude;
  s.timeZone = area.timeZone;
}

}  // namespace qb
