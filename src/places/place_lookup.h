#pragma once
// Finding a database place by the name a user types on the command line.
#include <string>

#include "common/app_state.h"
#include "places/place_database.h"

namespace qb {

struct PlaceLookup {
  bool found = false;
  Place place;  // name, position and its area's time zone
  int regionIndex = 0, areaIndex = 0, placeIndex = 0;
  std::string error;  // when not found: one line, listing the candidates if there are any
};

// A stored name, or "NAME, AREA" (needed when the name occurs in several areas, as
// "Mill Village, Orleans H-N"). Letter case and surrounding blanks do not matter.
PlaceLookup lookupPlace(const PlaceDatabase& places, const std::string& name);

}  // namespace qb
