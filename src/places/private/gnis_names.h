#pragma once
// The full GNIS names of the places whose stored names differ from them (shortened to fit a menu
// line, or written otherwise in Vermont's list), so that a name typed in full finds its place.
// Generated with the tables by scripts/generate_editions.py.
#include <span>

#include "places/place_database.h"

namespace qb {

struct GnisName {
  int region, area, place;
  const char* name;
};

// The edition's full names, in stored order.
std::span<const GnisName> gnisNames(const PlaceDatabase& places);

}  // namespace qb
