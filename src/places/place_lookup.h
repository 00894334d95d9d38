#pragma once
// Finding a place by the name a user types on the command line: a place of the edition's
// database or one of the user's own special places.
#include <string>

#include "common/place.h"
#include "places/place_database.h"

namespace qb {

struct PlaceLookup {
  bool found = false;
  Place place;  // name, position and its area's time zone (a special place's own)
  int regionIndex = 0, areaIndex = 0, placeIndex = 0;  // a special place: region 0's special area
  std::string error;  // when not found: one line, listing the candidates if there are any
};

inline constexpr int maxSuggestions = 8;

// A stored name, or "NAME, AREA" (needed when the name occurs in several areas, as
// "Mill Village, Orleans H-N"; the county alone, "Mill Village, Orleans", will do where it
// holds one such place, and "NAME, Special" names a special place). Letter case and
// surrounding blanks do not matter. The exact name comes first; then the name with its common
// abbreviations written out (St for Saint, N for North...: either way) or the full GNIS name of
// a place whose stored name is shortened. A name that is both a database place and a special
// place is ambiguous. Not found, the error lists at most maxSuggestions similar names, nearest
// first.
PlaceLookup lookupPlace(const PlaceDatabase& places, const std::string& name,
                        const SpecialPlaceList& specials = {});

}  // namespace qb
