#pragma once
// The editions: one place database per state. Vermont's is the built-in list; the others are
// generated from USGS GNIS populated places by scripts/generate_editions.py.
#include <span>
#include <string_view>

#include "places/place_database.h"

namespace qb {

extern const PlaceDatabase nhPlaceDatabase;
extern const PlaceDatabase ctPlaceDatabase;
extern const PlaceDatabase riPlaceDatabase;

struct Edition {
  std::string_view code;  // as --edition takes it: "vt", "nh", "ct", "ri"
  const PlaceDatabase& places;
  const char* profileFileName;  // each edition keeps its own, so indices never cross states
};

// Vermont first: the default edition.
std::span<const Edition> editions();

// The edition of a code, or nullptr.
const Edition* findEdition(std::string_view code);

}  // namespace qb
