#pragma once
// The positions of the command line (--at): latitude, longitude and zone.
#include <cstdint>
#include <optional>
#include <string>

#include "common/place.h"

namespace qb::batch {

struct Position {
  DegMin latitude;            // north-positive
  DegMin longitude;           // west-positive
  std::int16_t timeZone = 5;  // hours west of Greenwich
};

// "LAT,LON[,ZONE]" in one of two forms:
// - the program's own DegMin integers, 4416,7235 (44 deg 16 min north, 72 deg 35 min west):
//   minutes 0 to 59, negative for south and east;
// - decimal degrees as maps write them, 44.2601,-72.5754 (south and west negative) or with
//   letters, 44.2601N,72.5754W; a coordinate with a point or a letter makes the position
//   decimal. Held to the nearest minute of arc, as the program keeps positions.
// ZONE is whole hours west, -8 to 12, 5 when left out. A latitude beyond 89 degrees either way
// is refused (no rise or set is defined near a pole), and so is a longitude more than 30
// degrees from its zone's meridian, which is how a sign written the wrong way shows. The
// engine counts a date from 0.4 day before 0h UT, which stays on the day before only for zones
// less than 9.6 hours east, daylight time included. Nothing, with a one-line reason in error,
// for any other text.
std::optional<Position> parseAt(const std::string& text, std::string& error);

}  // namespace qb::batch
