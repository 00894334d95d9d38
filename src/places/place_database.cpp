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

ResolvedPlace resolvePlace(const PlaceSelection& selection, const SpecialPlaceList& specials) {
  if (isSpecialArea(selection.region, selection.area))
    return {specialAreaName, specials.slots[selection.place]};
  const Area& area = areaAt(selection.region, selection.area);
  const StoredPlace& place = area.places[selection.place];
  return {area.name, {place.name, place.latitude, place.longitude, area.timeZone}};
}

}  // namespace qb
