#pragma once
// The plain values of a place: its position in degrees and minutes, its name and zone, and the
// user's own places as the profile keeps them.
#include <array>
#include <cstdint>
#include <string>

namespace qb {

// Degrees * 100 + minutes (4416 is 44 deg 16 min); latitudes north, longitudes west, unsigned
// in meaning. Two values compare as angles by plain integer comparison.
using DegMin = std::int16_t;

// Decimal degrees of a DegMin value.
double degMinToDegrees(DegMin value);

struct Place {
  std::string name;  // at most 20 characters
  DegMin latitude = 0;
  DegMin longitude = 0;
  std::int16_t timeZone = 5;  // hours west of Greenwich
};

// One of the user's own places, kept in the profile.
using SpecialPlace = Place;

inline constexpr int maxSpecialPlaces = 21;
inline constexpr int maxPlaceNameLength = 20;

// Slots in use are always the first `count`; slot order is display, file and index order.
struct SpecialPlaceList {
  std::array<SpecialPlace, maxSpecialPlaces> slots{};
  std::uint16_t count = 0;
};

// The display form of a place name: a name beginning with '.' loses the dot and its
// surrounding white space; any other name is shown as it is.
std::string displayPlaceName(const std::string& name);

}  // namespace qb
