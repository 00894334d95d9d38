#pragma once
// The user's own places: the arithmetic of placing one by miles from the current place, and
// adding to and removing from a SpecialPlaceList (at most 21, first slots used).
#include <string>
#include <string_view>

#include "common/place.h"
#include "places/place_database.h"  // for PlaceSelection

namespace qb {

// Minutes of arc per mile, on the ground along a meridian.
inline constexpr double minutesPerMile = 0.86887;

// Adds sign (+1 or -1) times minutes, rounded to the nearest whole minute with halves going
// up, to value, carrying and borrowing whole degrees so that its minutes stay 0 to 59.
void addMinutes(DegMin& value, int sign, double minutes);

// +1 for 'N' and 'W', -1 for 'S' and 'E' (either case), 0 for any other key.
int directionSign(char letter);

struct Position {
  DegMin latitude = 0;
  DegMin longitude = 0;
};

// The position latitudeMiles north (sign +1) or south (-1) and then longitudeMiles west (+1)
// or east (-1) of from; a mile of longitude is shorter by the cosine of the new latitude.
Position offsetByMiles(Position from, int latitudeSign, int latitudeMiles, int longitudeSign,
                       int longitudeMiles);

// The name as the list keeps it: at most 20 characters, control characters (which would break
// the fixed-width profile line) as blanks, no leading or trailing blanks. Saving and loading
// the profile gives back exactly this text.
std::string specialPlaceName(std::string_view text);

// Writes place, its name normalised, into the first free slot; false when all 21 are in use.
bool addSpecialPlace(SpecialPlaceList& list, const SpecialPlace& place);

// Removes slot index of the list, later places moving up one slot, and keeps the selection
// truthful: a selection of a later special place follows it to its new slot; a selection of the
// removed place falls back to the first place of the region's first area. Returns true when the
// selection fell back, so that it names another place.
bool deleteSpecialPlace(const PlaceDatabase& places, SpecialPlaceList& list,
                        PlaceSelection& selection, int index);

}  // namespace qb
