#pragma once
// The built-in gazetteer of the edition's state: regions of areas of places, constant data
// in stored order (the order of display and of search; nothing sorts it). Within a region the
// area index equal to the region's area count is the "special area": the user's own places of
// AppState::specialPlaces, reachable from every region.
#include <cstdint>
#include <span>
#include <string>

#include "common/place.h"

namespace qb {

struct StoredPlace {
  const char* name;  // at most 20 characters; never begins with '#' or '-'
  DegMin latitude;
  DegMin longitude;
};

struct Area {
  const char* name;
  std::span<const StoredPlace> places;  // at most 23: one pick menu
  std::int16_t timeZone;  // hours west of Greenwich, standard time, for all its places
  int placeCount() const { return static_cast<int>(places.size()); }
};

struct Region {
  const char* name;
  std::span<const Area> areas;  // at most 22: the area menu adds the special item
  int areaCount() const { return static_cast<int>(areas.size()); }
};

// Inclusive bounds of the state, as DegMin.
struct StateBounds {
  DegMin latitudeMin;
  DegMin latitudeMax;
  DegMin longitudeMin;
  DegMin longitudeMax;
};

struct PlaceDatabase {
  const char* stateName;
  std::span<const Region> regions;
  StateBounds bounds;
  int regionCount() const { return static_cast<int>(regions.size()); }
  const Area& areaAt(int region, int area) const { return regions[region].areas[area]; }
  const StoredPlace& placeAt(int region, int area, int place) const {
    return areaAt(region, area).places[place];
  }
};

// Vermont's: the built-in list of the default edition.
extern const PlaceDatabase placeDatabase;

inline constexpr const char* specialAreaName = "'Special' Places";

bool isSpecialArea(const PlaceDatabase& places, int region, int area);
bool isInsideState(const PlaceDatabase& places, DegMin latitude, DegMin longitude);

// A selection of the pick menus: region, area (the special area included) and place indices.
struct PlaceSelection {
  int region = 0;
  int area = 0;
  int place = 0;
  bool operator==(const PlaceSelection&) const = default;
};

// What a selection names: its area's name and the place, with its area's time zone (a special
// place, from specials, brings its own).
struct ResolvedPlace {
  std::string areaName;
  Place place;
};
// The selection must be valid (validated, or taken from a menu).
ResolvedPlace resolvePlace(const PlaceDatabase& places, const PlaceSelection& selection,
                           const SpecialPlaceList& specials);

}  // namespace qb
