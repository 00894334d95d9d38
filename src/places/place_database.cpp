/*
 * Checks positions and selections against the database, and turns menu indices into a named place
 * with its time zone, from either the stored areas or the user's special places.
 */
#include "places/place_database.h"

namespace qb {

bool isSpecialArea(const PlaceDatabase& places, int region, int area) {
  return area == places.regions[region].areaCount();
}

bool isInsideState(const PlaceDatabase& places, DegMin latitude, DegMin longitude) {
  const StateBounds& b = places.bounds;
  return b.latitudeMin <= latitude && latitude <= b.latitudeMax && b.longitudeMin <= longitude &&
         longitude <= b.longitudeMax;
}

ResolvedPlace resolvePlace(const PlaceDatabase& places, const PlaceSelection& selection,
                           const SpecialPlaceList& specials) {
  // This test must come first: the special index is one past the region's last area, so areaAt
  // would read beyond the span.
  if (isSpecialArea(places, selection.region, selection.area))
    return {specialAreaName, specials.slots[selection.place]};
  const Area& area = places.areaAt(selection.region, selection.area);
  const StoredPlace& place = area.places[selection.place];
  return {area.name, {place.name, place.latitude, place.longitude, area.timeZone}};
}

}  // namespace qb
